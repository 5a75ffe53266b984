#pragma once
// A character card's detail panel.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace game {

class RoleItem;

class RoleInfoPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/RoleInfoPanel";
    static constexpr const char* kRootName = "RoleInfoPanel";

    static void RegisterPrefab();

    // Shows the panel on a card.
    void OpenPanel(RoleItem& card);
    // Buy mode, for the daily-goods offer of product row `orderId`.
    void OpenPanel(RoleItem& card, int orderId);
    int shopItemOrderId = 0;
    void ClosePanel();

    engine::Ref<RoleItem> card;
};

}  // namespace game
