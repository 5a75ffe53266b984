#pragma once
// The talent tree tab.

#include "engine/scene/Behaviour.h"

namespace game {

class TalentView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/TalentView";
    static constexpr const char* kRootName = "TalentView";

    static void RegisterPrefab();
};

}  // namespace game
