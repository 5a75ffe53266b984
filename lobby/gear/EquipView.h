#pragma once
// The equipment tab: the hero's slots, the card list and the totals.

#include <string>
#include <vector>

#include "core/state/ILobbyUIController.h"
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "lobby/gear/EquipItem.h"

namespace game {

class EquipView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/EquipView";
    static constexpr const char* kRootName = "EquipView";

    static void RegisterPrefab();

    // The card template and the list the cards live in.
    std::string equipItemPre = EquipItem::kPrefabPath;
    engine::Ref<engine::RectTransform> equipsTra;
    // The slots in display order, and the slot objects the cards sit in.
    std::vector<ServiceDeck> ServiceDecks;
    std::vector<engine::Ref<engine::RectTransform>> ServiceDeckTras;
    // Where a card taken off a slot flies to (set when the view starts).
    engine::Vec3 endPos;
    // The list's order (1 by level).
    int sortIndex = 1;

    // Builds the equipment cards from the inventory; ends by showing the battle view.
    void AddEquipItem();
    // An equipment merge is possible.
    bool CanSyn() const;
    // An equipped item can be upgraded.
    bool GetCanUp() const;
    // An empty slot has a fitting item.
    bool CanEquip() const;
    // Shows PlayerData::ATK and HP.
    void RefreshValue();
};

}  // namespace game
