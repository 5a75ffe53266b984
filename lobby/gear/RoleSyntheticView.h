#pragma once
// The character merge screen.

#include "engine/scene/Behaviour.h"

namespace game {

class RoleSyntheticView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/RoleSyntheticView";
    static constexpr const char* kRootName = "RoleSyntheticView";

    static void RegisterPrefab();
};

}  // namespace game
