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
    void ClosePanel();

    engine::Ref<RoleItem> card;
};

}  // namespace game
