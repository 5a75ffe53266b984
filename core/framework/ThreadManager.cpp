/*
 * Collects actions under one lock and runs them from update. Init makes the holder, awake
 * registers the manager, and PostAction adds to the registered manager's list.
 */
#include "core/framework/ThreadManager.h"

#include <utility>

#include "engine/scene/SceneManager.h"

namespace game {

std::mutex& ThreadManager::Lock() {
    static std::mutex lock;
    return lock;
}

void ThreadManager::Init(const Action& onFinish) {
    bool exists = false;
    {
        std::lock_guard lock(Lock());
        exists = instance_ != nullptr;
    }
    if (!exists) {
        // Made after the lock is released, because awake takes it again.
        engine::SceneObject& holder = engine::SceneObject::create(kObjectName);
        engine::SceneManager::dontDestroyOnLoad(holder);
        holder.addComponent<ThreadManager>();
    }
    if (onFinish) onFinish();
}

void ThreadManager::awake() {
    std::lock_guard lock(Lock());
    if (instance_ && instance_ != this) return;  // the first manager stays the one
    instance_ = this;
    m_MainThreadId = std::this_thread::get_id();
}

void ThreadManager::onDestroy() {
    std::lock_guard lock(Lock());
    // A second manager being destroyed must not unregister the first.
    if (instance_ == this) instance_ = nullptr;
}

void ThreadManager::PostAction(Action action) {
    std::lock_guard lock(Lock());
    // Test and append share one lock, so onDestroy cannot clear the pointer in between. AddAction
    // is not used here, as it would lock the same mutex twice.
    if (instance_ && action) instance_->actionList.push_back(std::move(action));
}

void ThreadManager::AddAction(Action action) {
    if (!action) return;
    std::lock_guard lock(Lock());
    actionList.push_back(std::move(action));
}

void ThreadManager::update() {
    {
        std::lock_guard lock(Lock());
        for (auto& action : actionList) runList.push_back(std::move(action));
        actionList.clear();
    }
    // Taken out first, so an action that fails is not run again next frame.
    const std::vector<Action> run = std::exchange(runList, {});
    // Runs without the lock, so an action may post another, which waits for the next frame.
    for (const auto& action : run) action();
}

}  // namespace game
