/*
 * Stops the behaviour's running routines, then starts loading the scene held in
 * LoadingLevelMap::LoadSceneId.
 */
#include "account/startup/LoadingScenes.h"

#include "account/startup/LoadingLevelMap.h"

namespace game {

void LoadingScenes::start() {
    stopAllRoutines();
    startRoutine(LoadingLevelMap::Load(LoadingLevelMap::LoadSceneId));
}

}  // namespace game
