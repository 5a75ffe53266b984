#pragma once
// What the player state and the account layer use of the lobby: card
// creation, the top bar, and the equipment view's slots and totals. The lobby
// registers itself when its scene starts; outside the lobby Instance() is null.

#include <vector>

#include "core/state/BackpackItemData.h"
#include "core/state/CardRef.h"
#include "core/state/EquipType.h"
#include "core/state/IEquipCard.h"

namespace engine {
class RectTransform;
}

namespace game {

// One slot of the equipment view, in display order.
struct ServiceDeck {
    ::game::EquipType EquipType = ::game::EquipType::Weapon;
    CardRef<IEquipCard> BindEquip;
};

class ILobbyUIController {
public:
    virtual ~ILobbyUIController() = default;

    // Makes the card of a new inventory entry and appends it to the player's
    // AllRoles (a character) or AllEquips (anything else).
    virtual void CreateItem(const BackpackItemData& data) = 0;
    // TopInfos.RefreshTextInfo(): level, gold, gems, energy.
    virtual void RefreshTopInfo() = 0;
    // EquipView.ServiceDecks.
    virtual std::vector<ServiceDeck> ServiceDecks() const = 0;
    // EquipView.RefreshValue(): shows the new attack and health.
    virtual void RefreshEquipValue() = 0;
    // The lobby's root canvas (screen points are converted into it).
    virtual engine::RectTransform* canvas() const { return nullptr; }

    static ILobbyUIController* Instance() { return instance_.get(); }
    static void SetInstance(CardRef<ILobbyUIController> lobby) { instance_ = lobby; }

private:
    static inline CardRef<ILobbyUIController> instance_;
};

}  // namespace game
