#pragma once
// An equipment card's detail panel.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace game {

class EquipItem;

class EquipInfoPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/EquipInfoPanel";
    static constexpr const char* kRootName = "EquipInfoPanel";

    static void RegisterPrefab();

    // Shows the panel on a card.
    void OpenPanel(EquipItem& card);
    // Buy mode, for the daily-goods offer of product row `orderId`.
    void OpenPanel(EquipItem& card, int orderId);
    int shopItemOrderId = 0;
    void ClosePanel();

    engine::Ref<EquipItem> card;
};

}  // namespace game
