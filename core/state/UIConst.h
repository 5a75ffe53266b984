#pragma once
// Interface constants and small interface services shared by the lobby, the
// battle's result screens and the account layer.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

struct static_award_level;

namespace detail {

// A colour from 8-bit channels, opaque.
constexpr engine::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}

}  // namespace detail

class UIConst {
public:
    // The energy cap the lobby shows.
    static constexpr int MaxEnergy = 30;

    // Colours of the quality ladder.
    static constexpr engine::Color Common = detail::Rgb(220, 220, 220);
    static constexpr engine::Color Superior = detail::Rgb(171, 250, 104);
    static constexpr engine::Color Excellent = detail::Rgb(101, 222, 255);
    static constexpr engine::Color Outstanding = detail::Rgb(244, 159, 255);
    static constexpr engine::Color Epic = detail::Rgb(255, 239, 115);
    static constexpr engine::Color Legend = detail::Rgb(255, 107, 73);

    // getType of GetTimeNumber.
    static constexpr int kPatrolGold = 1;

    using SpriteRef = std::shared_ptr<const engine::Sprite>;
    using SpriteArray = std::vector<SpriteRef>;
    // Set by InitSprites (the lobby controller, or a UIData in other scenes);
    // empty until then. At least 12 quality backgrounds, 6 slot icons and
    // backgrounds, 5 drawings.
    static inline SpriteArray spriteQualityBg;
    static inline SpriteArray spriteEquipTypeIcon;
    static inline SpriteArray spriteEquipTypeIconBg;
    static inline SpriteArray QualityDot;
    static inline SpriteArray QualityLock;
    static inline SpriteArray Drawings;

    static void InitSprites(SpriteArray spriteQualityBg, SpriteArray spriteEquipTypeIcon,
                            SpriteArray spriteEquipTypeIconBg, SpriteArray QualityDot,
                            SpriteArray QualityLock, SpriteArray Drawings);
    // The background of a quality in a display style (1: card, 2: slot icon,
    // other: the step mark of 41/42, 51/52, 61/62). None (nullptr) where the
    // style has no sprite; a missing array element is logged and none.
    static SpriteRef GetQualityTypeSpriteBg(int type, int qualityType);
    static SpriteRef GetEquipTypeIconSprite(int equipType);
    static SpriteRef GetDrawingsSprite(int equipType);
    // The point of the lobby canvas under a screen point, in its local units;
    // (0, 0) outside the lobby or when it cannot be converted.
    static engine::Vec2 GetScreenPointToLocalPoint(engine::Vec2 screenPos);

    // The colour tier of a quality (10, 20, 30, 40-42, 50-52, 60-62); Common otherwise.
    static engine::Color GetQualityColor(int qualityType);
    static std::string ReplaceString(std::string_view s, int num, std::string_view repla);
    // Patrol income for `time` minutes at the highest unlocked chapter and its
    // box tier: gold (getType 1) or experience. 0, logged, without the data.
    static int GetTimeNumber(int time, int getType);
    // The patrol rates of the chapter reached, by its box tier; null (logged) without them.
    static const static_award_level* PatrolRates();
    // "Ⅰ" for 1, "Ⅱ" for anything else.
    static std::string GetRomanNumeral(int number);

    // Pops a dialog up: from scale 0 to 1 in 0.15 s, a small punch for 0.15 s,
    // then `action`. On real time, so it plays while the game is paused.
    static engine::Sequence PopupAni(engine::Transform& trans, std::function<void()> action = {});
    static constexpr float kPopupGrowSeconds = 0.15f;
    static constexpr float kPopupPunchSeconds = 0.15f;
    static constexpr float kPopupPunch = 0.05f;

    // The server-error dialog's template, made under the scene object "Canvas".
    static constexpr const char* kServerTipPanelPath = "UI/ServerTipPanel";
    static constexpr const char* kCanvasName = "Canvas";
    // A scene without a "Canvas" gets one for the dialog, drawn over the others.
    static constexpr int kDialogCanvasOrder = 1000;
    // A new dialog on top of the current screen, opened with OpenPanel.
    static void ShowServerTip(const std::string& tips, int exitType, std::function<void()> actionRetry);
};

}  // namespace game
