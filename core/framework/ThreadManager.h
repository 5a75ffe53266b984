#pragma once
// Hands work from other threads to the main thread: posted actions run, in
// posting order, in the next frame of the one ThreadManager, which lives on a
// hidden object kept across scenes.

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace game {

class ThreadManager : public engine::Behaviour {
public:
    using Action = std::function<void()>;
    static constexpr const char* kObjectName = "ThreadManager";

    // Main thread: makes the one manager unless it exists, then calls onFinish.
    static void Init(const Action& onFinish = {});
    // Any thread: queues the action for the main thread; dropped without a manager.
    static void PostAction(Action action);
    // Any thread; an empty action is ignored.
    void AddAction(Action action);

    std::thread::id m_MainThreadId;

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    static std::mutex& Lock();
    static inline ThreadManager* instance_ = nullptr;  // guarded by Lock()

    std::vector<Action> actionList;  // guarded by Lock()
    std::vector<Action> runList;     // main thread only
};

}  // namespace game
