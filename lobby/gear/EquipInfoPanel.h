#pragma once
// An equipment card's detail panel.

#include "engine/scene/Behaviour.h"

namespace game {

class EquipInfoPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/EquipInfoPanel";
    static constexpr const char* kRootName = "EquipInfoPanel";

    static void RegisterPrefab();

    void ClosePanel();
};

}  // namespace game
