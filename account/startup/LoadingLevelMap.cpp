#include "account/startup/LoadingLevelMap.h"

#include "core/common/GameDebug.h"
#include "engine/scene/SceneManager.h"

namespace game {
namespace {

constexpr const char* kLoadingLog = "??????????";

}  // namespace

engine::Routine LoadingLevelMap::Load(int loadSceneId) {
    asyncOperation.reset();
    asyncOperation = engine::SceneManager::loadSceneAsync(loadSceneId);
    // An unknown index was logged by the scene manager; nothing to wait for.
    if (!asyncOperation) co_return;
    asyncOperation->setAllowSceneActivation(false);
    asyncOperation->setAllowSceneActivation(true);
    const std::shared_ptr<engine::AsyncOperation> operation = asyncOperation;
    // A named wait: GCC 12 may destroy a temporary's captures twice across a suspension.
    engine::RoutineAwaiter activation = engine::waitUntil([op = operation.get()] { return op->allowSceneActivation(); });
    co_await activation;
    GameDebug::LogShowy(kLoadingLog, LogKind::MainThread);
    if (operation->isDone()) GameDebug::LogShowy(kLoadingLog, LogKind::MainThread);
}

}  // namespace game
