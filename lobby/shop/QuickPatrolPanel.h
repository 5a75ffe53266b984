#pragma once
// The quick patrol dialog.

#include "engine/scene/Behaviour.h"

namespace game {

class QuickPatrolPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/QuickPatrolPanel";
    static constexpr const char* kRootName = "QuickPatrolPanel";

    static void RegisterPrefab();

    void OpenPanel();
    void ClosePanel();
};

}  // namespace game
