#pragma once
// The merge-all result view.

#include "engine/scene/Behaviour.h"

namespace game {

class AniSyntheticView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/AniSyntheticView";
    static constexpr const char* kRootName = "AniSyntheticView";

    static void RegisterPrefab();
};

}  // namespace game
