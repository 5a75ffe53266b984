#pragma once
// The patrol panel: idle income and its claim.

#include "engine/scene/Behaviour.h"

namespace game {

class PatrolPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/PatrolPanel";
    static constexpr const char* kRootName = "PatrolPanel";

    static void RegisterPrefab();

    void OpenPanel();
    void ClosePanel();
};

}  // namespace game
