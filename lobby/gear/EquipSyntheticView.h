#pragma once
// The equipment merge screen.

#include "engine/scene/Behaviour.h"

namespace game {

class EquipSyntheticView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/EquipSyntheticView";
    static constexpr const char* kRootName = "EquipSyntheticView";

    static void RegisterPrefab();
};

}  // namespace game
