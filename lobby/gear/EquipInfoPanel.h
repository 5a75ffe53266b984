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
    void ClosePanel();

    engine::Ref<EquipItem> card;
};

}  // namespace game
