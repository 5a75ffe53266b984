#pragma once
// One level-up card: the item it offers (a new or raised weapon, an evolution
// or a buff), the level the pick gives, and, on the level-up panel, the
// widgets that show it. A card made without widgets (the treasure wheel, the
// developer keys) only raises the level: Init(id, stars, false), then Lvup().

#include <array>
#include <string>

#include "core/data/BattleTables.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The widgets of a card on the level-up panel.
struct CardView {
    static constexpr int kStars = 5;
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::SceneObject> newGO;
    engine::Ref<engine::SceneObject> starGO;
    std::array<engine::Ref<engine::Image>, kStars> starGOs;
    std::array<engine::Ref<engine::SceneObject>, kStars> starFx;  // the sparkle under each star
    engine::Ref<engine::SceneObject> sixStarGO;
    engine::Ref<engine::Image> sixStar;
    engine::Ref<engine::SceneObject> fx_sixStar;
    engine::Ref<engine::SceneObject> fx_outLine;
    engine::Ref<engine::Button> button;
};

class CardItem {
public:
    // Card kinds; they index the panel's backgrounds.
    static constexpr int kUpgrade = 0;
    static constexpr int kBuff = 1;
    static constexpr int kEvolution = 2;
    // Levels: five stars, then the evolution; buffs stop at five.
    static constexpr int kTopStars = 5;
    static constexpr int kEvolvedLevel = 6;
    static constexpr int kBuffTopLevel = 5;
    static constexpr float kBlinkDelay = 0.6f;
    static constexpr float kBlinkHalf = 0.3f;
    static constexpr float kBlinkAlpha = 0.1f;
    static constexpr int kPickSound = 32;
    static constexpr const char* kPickGuide = "guide_3pick1";

    CardView view;  // unset on a card without widgets

    const std::string& ItemID() const { return itemID; }
    int Kind() const { return kind; }
    int CurStar() const { return curStar; }
    const static_weapon_attribute* weaponTab = nullptr;
    const static_buff_data* buffTab = nullptr;

    void Init(const std::string& itemID, int stars, bool uiC);
    // The pick on the panel: the new level recorded and applied, the pool
    // kept in step, the panel's closing steps.
    void OnClickCard();
    // The level raised without the panel.
    void Lvup();
    // Stops the star blink and puts the stars back to opaque white.
    void StopBlink();

    // Icon picture of an owned or offered item.
    static std::string IconPath(const std::string& itemID, int level);
    // The battle effect of a weapon's or a buff's new level.
    static void ApplyWeaponLevel(const std::string& itemID, int level);
    static void ApplyBuffLevel(const std::string& itemID, int level);

private:
    void ShowLook();
    void StartBlink(engine::Image& target);
    void PruneFullLists();

    std::string itemID;
    int kind = kUpgrade;
    int curStar = 0;
    int star = 0;
    int viewStar = 1;
    engine::Sequence seq;
};

}  // namespace game
