#pragma once
// Scene changes into battle go through the loading scene: this holds the
// build index of the scene it opens next, and the routine that opens it.

#include <memory>

#include "engine/scene/AsyncOperation.h"
#include "engine/time/Routine.h"

namespace game {

class LoadingLevelMap {
public:
    // Build index of the battle scene "Game"; every writer sets it.
    static constexpr int kBattleSceneIndex = 3;

    static inline int LoadSceneId = kBattleSceneIndex;
    // The running asynchronous scene load.
    static inline std::shared_ptr<engine::AsyncOperation> asyncOperation;

    // Starts loading the scene asynchronously; run as a routine of a behaviour.
    // The engine switches to the scene once its load completes.
    static engine::Routine Load(int loadSceneId);
};

}  // namespace game
