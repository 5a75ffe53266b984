#pragma once
// The lobby on the game's data set with an inventory of gear and heroes put
// in place before it opens, for the equipment and character views.

#include <string>
#include <vector>

#include "core/state/BackpackItemData.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/gear/EquipView.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/gear/RoleView.h"
#include "lobby/shop/OpenOneOfFivePanel.h"
#include "tests/lobby/shell/LobbyFixture.h"

namespace game::testing {

inline constexpr int kEquipped = 2;
inline constexpr int kOwned = 1;

inline BackpackItemData Gear(int id, const char* gearId, EquipType slot, int level, QualityType quality,
                             int status = kOwned) {
    return BackpackItemData(id, gearId, level, 1, BackpackItemType::Equip, slot, quality, status);
}

inline BackpackItemData Hero(int id, const char* charId, int level, QualityType quality,
                             int status = kOwned) {
    return BackpackItemData(id, charId, level, 1, BackpackItemType::Role, EquipType::Weapon, quality, status);
}

class GearViewsFixture : public lobbytest::LobbyFixture {
protected:
    static constexpr const char* kEquipView = "Canvas/EquipView";
    static constexpr const char* kRoleView = "Canvas/RoleView";

    // The inventory, with `inUse` the hero in use, then the lobby.
    void OpenWith(std::vector<BackpackItemData> inventory, int inUse, const std::string& charId) {
        Player().backpackItemDatas = std::move(inventory);
        PlayerData::NowUseRoleItemId = inUse;
        PlayerData::NowUseRoleCharId = charId;
        OpenLobby();
    }
    EquipView& Equips() { return *Lobby().EquipView; }
    RoleView& Roles() { return *Lobby().RoleView; }
    EquipItem& EquipCard(int itemId) {
        auto* card = dynamic_cast<EquipItem*>(Player().GetEquipItem(itemId));
        EXPECT_NE(card, nullptr) << "no card " << itemId;
        return *card;
    }
    RoleItem* RoleCard(int itemId) {
        for (const auto& ref : Player().AllRoles) {
            if (auto* card = dynamic_cast<RoleItem*>(ref.get()); card && card->ItemId() == itemId)
                return card;
        }
        return nullptr;
    }
    // Inventory ids of the cards of a list object, in screen order.
    template <class Card>
    std::vector<int> Shown(const engine::Transform* list) const {
        std::vector<int> ids;
        for (int i = 0; list && i < list->childCount(); ++i) {
            if (auto* card = list->child(i)->sceneObject().getComponent<Card>())
                ids.push_back(card->ItemId());
        }
        return ids;
    }
    static bool DotShown(const engine::Ref<engine::Image>& dot) {
        return dot && dot->sceneObject().activeSelf();
    }
    bool TabDot() const { return ui.isShown("Canvas/DownBtns/Tabs/equipBtnBg/equipBtn/redDot"); }
    // The screen once the scene-change overlay has uncovered it, as
    // /tmp/captures/lobby-<name>.png, without the first-hero pick a fresh lobby offers.
    void CaptureUncovered(const std::string& name) {
        ui.advance(1.5f);
        if (auto* pick = Lobby().OpenOneOfFivePanel.get()) pick->sceneObject().setActive(false);
        ui.step();
        Capture(name);
    }
    // A press, and the press feedback run out.
    void PressAndSettle(const std::string& path) {
        ASSERT_TRUE(ui.press(path)) << ui.dump(path);
        ui.advance(0.2f);
    }
};

}  // namespace game::testing
