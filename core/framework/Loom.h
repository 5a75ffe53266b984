#pragma once
// Hands work to the main thread, at once or after some game time, and runs
// work on pool threads, at most maxThreads at a time.

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace game {

class Loom : public engine::Behaviour {
public:
    using Action = std::function<void()>;
    static constexpr int maxThreads = 8;
    static constexpr const char* kObjectName = "Loom";

    // The live Loom, made on first use (and again after its object was destroyed).
    static Loom* Current();
    // Any thread. With time 0 the action runs in the next frame; otherwise in
    // the first frame at least `time` seconds of game time later. Posts from
    // other threads count their delay from the next frame.
    static void QueueOnMainThread(Action action, float time = 0);
    // Main thread: runs the action on a pool thread, waiting (1 ms sleeps)
    // while maxThreads are busy. An error escaping the action is logged.
    static void RunAsync(Action action);
    static int numThreads() { return numThreads_.load(); }

protected:
    void awake() override;
    void onDisable() override;
    void update() override;

private:
    struct DelayedQueueItem {
        double time;
        Action action;
    };
    struct Pending {  // a delayed post from another thread, due counted on the main thread
        float delay;
        Action action;
    };

    static void Initialize();
    static void RunAction(const Action& action);
    void Queue(Action action, float time, bool onMainThread);

    static inline std::atomic<int> numThreads_{0};
    static inline std::mutex currentLock_;
    static inline Loom* current_ = nullptr;     // guarded by currentLock_
    static inline std::thread::id mainThread_;  // set with current_

    std::mutex actionsLock_;
    std::vector<Action> _actions;
    std::mutex delayedLock_;
    std::vector<DelayedQueueItem> _delayed;
    std::vector<Pending> pending_;
};

}  // namespace game
