/*
 * Makes the latest awakened object the shared instance and keeps it across scenes.
 */
#include "core/state/TestDataManager.h"

#include "engine/scene/SceneManager.h"

namespace game {

void TestDataManager::awake() {
    instance_ = this;
    engine::SceneManager::dontDestroyOnLoad(sceneObject());
}

}  // namespace game
