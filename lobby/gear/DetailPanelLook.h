#pragma once
// What the equipment and character detail panels share: their frame (quality
// band, card picture, name, level, badge, the five skill rows, the two cost
// rows and the buttons, under the names the panels look up) and the texts of
// levels, costs and skills.

#include <array>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

struct GradeSkillColumns;

// The names of the parts a panel calls its own.
struct DetailPanelNames {
    const char* frame;     // img_equipBg / img_roleBg
    const char* icon;      // img_equipIcon / img_roleIcon
    const char* name;      // text_equipName / text_roleName
    const char* quality;   // text_qualityDes / text_quality
    const char* titleKey;  // the panel's heading
    const char* costIcon;  // the picture of the material the next level costs, or none
};

struct DetailPanelParts {
    engine::Transform* body = nullptr;
    engine::Image* img_qualityBg = nullptr;
    engine::Image* frame = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* text_Level = nullptr;
    engine::Text* name = nullptr;
    engine::Text* quality = nullptr;
    engine::Image* trans_quaImg = nullptr;
    engine::Text* text_quaUp = nullptr;
    std::array<engine::Image*, 5> Skills{};
    engine::Text* text_needCoin = nullptr;
    engine::Text* text_needDrawings = nullptr;
    engine::Image* img_drawingIcon = nullptr;
    engine::Button* btn_use = nullptr;
    engine::Button* btn_upgrade = nullptr;
    engine::Button* btn_OCUpgrade = nullptr;
    engine::Button* btn_res = nullptr;
    engine::Button* btn_buy = nullptr;
    engine::Text* priceText = nullptr;
    engine::Button* btn_close = nullptr;
};

class DetailPanelLook {
public:
    // Layout of the body, in canvas units from its centre; the rows the
    // panels add themselves go between kStatsTopY and kSkillsTitleY.
    static constexpr engine::Vec2 kBodySize{920, 1480};
    static constexpr float kInfoX = -40;
    static constexpr float kStatsTopY = 345;
    static constexpr float kStatsRowStep = 62;
    static constexpr float kDescY = 170;
    static constexpr engine::Vec2 kInfoSize{460, 56};
    static constexpr int kInfoFontSize = 38;
    static constexpr int kDescFontSize = 32;
    static constexpr engine::Color kMutedColor{0.75f, 0.80f, 0.90f, 1};
    static constexpr engine::Vec2 kSignSize{44, 44};

    static constexpr int kSkillSlots = 5;
    static constexpr int kCloseSound = 33;
    // The grey of a skill the quality has not earned yet.
    static constexpr const char* kLockedSkillOpen = "<color='#314148'>";
    static constexpr const char* kLockedSkillClose = "</color>";

    // The popup (child 1 its body) with the shared parts, all shown.
    static DetailPanelParts Build(engine::SceneObject& root, const DetailPanelNames& names);

    // "Lv.<color=#55FF00>" level "<color=#FFFFFF>/" cap.
    static std::string LevelText(int level, int maxLevel);
    // held "/" need, the held part red when it is short; coins show as short text.
    static std::string CostText(int held, int need, bool asCoins);
    // The skill's short description, or its plain text greyed when not earned.
    static std::string SkillText(int skillId, bool earned);
    // The five skill rows of a row's columns at `quality`.
    static void ShowSkills(const std::array<engine::Image*, 5>& slots, const GradeSkillColumns& columns,
                           int quality);
    // The price in decimal, red when the gems do not cover it.
    static void ShowPrice(engine::Text* price, int costNum);
};

}  // namespace game
