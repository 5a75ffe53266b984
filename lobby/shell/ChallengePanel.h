#pragma once
// The gold challenge dialog: three levels to play or sweep.

#include <vector>

#include "engine/scene/Behaviour.h"

namespace game {

class ChallengePanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/ChallengePanel";
    static constexpr const char* kRootName = "ChallengePanel";

    static void RegisterPrefab();

    void OpenPanel();
    void ClosePanel();
    void Lock(const std::vector<int>& isLock, const std::vector<int>& isSweep);
    void RefreshView();
    void btnChallengeLevel1Event();
    void btnChallengeLevel2Event();
    void btnChallengeLevel3Event();
    void btnSweepLevel1Event();
    void btnSweepLevel2Event();
    void btnSweepLevel3Event();
};

}  // namespace game
