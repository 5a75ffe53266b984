#pragma once
// A character card's detail panel. Opened from a hero card (or the character
// view's upgrade button) it puts the hero to use, upgrades it by one level or
// as far as the server lets it, and opens the level reset; opened from a
// daily-goods offer it is a preview with only the purchase. Buttons that send
// a request send one per tap while it is out, and what a reply refuses is not
// shown as done.

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/gear/DetailPanelBase.h"

namespace game {

class RoleItem;

class RoleInfoPanel : public DetailPanelBase {
public:
    static constexpr const char* kPrefabPath = "UI/RoleInfoPanel";
    static constexpr const char* kRootName = "RoleInfoPanel";

    // The saved preference the battle reads to pick the hero (its OrderId).
    static constexpr const char* kHeroPreference = "HERO";
    static constexpr const char* kCoinsShortLog = "金币不足";
    static constexpr const char* kBottlesShortLog = "经验瓶不足";
    static constexpr const char* kBuyLog = "进来了";

    static void RegisterPrefab();

    // Normal mode, from a hero card or the character view.
    void OpenPanel(RoleItem& roleItem);
    // Buy mode, for the daily-goods offer of product row `orderId`.
    void OpenPanel(RoleItem& roleItem, int orderId);
    void ClosePanel();
    void refreshView();

    void btnUseEvent();
    void btnUpgradeEvent();
    void btnOCUpgradeEvent();
    void btnResEvent();
    void btnBuyEvent();

    engine::Ref<RoleItem> OpenRole;
    int needExpBottle = 0;

    // Set by the template.
    engine::Ref<engine::Image> img_roleBg;
    engine::Ref<engine::Image> img_roleIcon;
    engine::Ref<engine::Text> text_roleName;
    engine::Ref<engine::Text> text_quality;
    engine::Ref<engine::Text> text_atk;
    engine::Ref<engine::Text> text_hp;
    engine::Ref<engine::Text> text_weaponSkillName;
    engine::Ref<engine::Text> text_weaponSkillInfo;
    engine::Ref<engine::Image> img_weaponIcon;

private:
    void ShowCard(RoleItem& card);
    bool CanPayNextLevel() const;
    // After either upgrade's reply: effects, top bar, texts, the hero in use or the order.
    void AfterUpgrade(int levelBefore);
};

}  // namespace game
