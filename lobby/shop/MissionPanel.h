#pragma once
// Daily and weekly tasks, achievements and the activity boxes.

#include "engine/scene/Behaviour.h"

namespace game {

class MissionPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/MissionPanel";
    static constexpr const char* kRootName = "MissionPanel";

    static void RegisterPrefab();

    void OpenPanel();
    void ClosePanel();
    // Refills the rows from the stored task reply.
    void Refresh();
    // A task, achievement or activity box can be claimed.
    bool Test() const;
};

}  // namespace game
