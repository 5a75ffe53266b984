/*
 * Passes actions to the main thread through lists that update empties, first the immediate
 * actions, then the delayed ones that are due. QueueOnMainThread holds currentLock_ while it adds
 * to a list, so the lock order is currentLock_ first, then a list's own lock. RunAsync starts one
 * detached thread per action and counts it in numThreads_.
 */
#include "core/framework/Loom.h"

#include <chrono>
#include <exception>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace game {

void Loom::Initialize() {
    {
        std::lock_guard lock(currentLock_);
        if (current_) return;
    }
    // Done after currentLock_ is released, because awake takes the same non-recursive mutex.
    engine::SceneObject::create(kObjectName).addComponent<Loom>();
}

Loom* Loom::Current() {
    Initialize();
    std::lock_guard lock(currentLock_);
    return current_;
}

void Loom::awake() {
    std::lock_guard lock(currentLock_);
    current_ = this;
    mainThread_ = std::this_thread::get_id();
}

void Loom::onDisable() {
    std::lock_guard lock(currentLock_);
    if (current_ == this) current_ = nullptr;
}

void Loom::QueueOnMainThread(Action action, float time) {
    if (!action) return;
    std::unique_lock lock(currentLock_);
    // Before any Loom the caller is taken to be the main thread (first use is there).
    const bool onMain = mainThread_ == std::thread::id() || std::this_thread::get_id() == mainThread_;
    if (!current_ && onMain) {
        // Scene objects are made on the main thread only.
        lock.unlock();
        Initialize();
        lock.lock();
    }
    // Still null when another thread posts while no Loom is live, since that thread may not make
    // one.
    if (!current_) {
        engine::Log::warning("Loom: no main-thread queue; action dropped");
        return;
    }
    current_->Queue(std::move(action), time, onMain);
}

void Loom::Queue(Action action, float time, bool onMainThread) {
    // A negative time takes the delayed path and is due at the next check.
    if (time == 0) {
        std::lock_guard lock(actionsLock_);
        _actions.push_back(std::move(action));
        return;
    }
    std::lock_guard lock(delayedLock_);
    if (onMainThread) {
        _delayed.push_back({engine::Time::timeAsDouble() + time, std::move(action)});
    } else {
        pending_.push_back({time, std::move(action)});  // the clock is read on the main thread only
    }
}

void Loom::RunAsync(Action action) {
    Initialize();
    // The exchange takes a slot only if the count is still `busy`. On failure it reloads `busy`
    // and the limit is tested again, so two callers cannot both take the eighth slot.
    for (int busy = numThreads_.load();;) {
        if (busy >= maxThreads) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            busy = numThreads_.load();
        } else if (numThreads_.compare_exchange_weak(busy, busy + 1)) {
            break;
        }
    }
    std::thread([action = std::move(action)] { RunAction(action); }).detach();
}

void Loom::RunAction(const Action& action) {
    try {
        if (action) action();
    } catch (const std::exception& error) {
        engine::Log::error(std::string("Loom: background action failed: ") + error.what());
    } catch (...) {
        engine::Log::error("Loom: background action failed");
    }
    // Reached after a failed action too, since the catches end the error. Otherwise eight failures
    // would leave RunAsync waiting forever.
    numThreads_.fetch_sub(1);
}

void Loom::update() {
    std::vector<Action> currentActions;
    {
        std::lock_guard lock(actionsLock_);
        // Swapped out so that the actions run without the lock: an action may post another, which
        // then waits for the next frame.
        currentActions = std::exchange(_actions, {});
    }
    for (const auto& action : currentActions) action();

    const double now = engine::Time::timeAsDouble();
    std::vector<DelayedQueueItem> currentDelayed;
    {
        std::lock_guard lock(delayedLock_);
        // The delay starts here: a post of 2 seconds picked up at time 10 is due at 12.
        for (auto& item : pending_) _delayed.push_back({now + item.delay, std::move(item.action)});
        pending_.clear();
        for (auto it = _delayed.begin(); it != _delayed.end();) {
            if (now >= it->time) {
                currentDelayed.push_back(std::move(*it));
                it = _delayed.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& item : currentDelayed) item.action();
}

}  // namespace game
