#pragma once
// The scheduler of routines, keyed by owner. Routines started during the
// routine pass are not resumed in that pass (they already ran to their first
// wait). A routine stopped while it runs ends at its next wait.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

struct RoutineTask {
    const void* owner = nullptr;
    Routine::Handle coroutine;
    std::uint64_t id = 0;
    RoutineWait wait = RoutineWait::NextFrame;
    double wakeAt = 0;
    std::function<bool()> predicate;
    std::int64_t suspendedFrame = 0;
    bool running = false;
    bool stopped = false;
    bool keepWhenInactive = false;  // goes on while its object is hidden
};

class Routines {
public:
    static Routines& main();

    // Runs it at once up to its first wait; an empty handle if it ended there.
    RoutineHandle start(const void* owner, Routine routine, bool keepWhenInactive = false);
    void stop(RoutineHandle handle);
    void stopAll(const void* owner);
    // The owner's object was hidden: stops the routines that end with that.
    void stopOnDeactivate(const void* owner);
    bool isRunning(RoutineHandle handle) const;

    // The routine pass.
    void run();
    void clear();

    ~Routines();

private:
    bool isReady(const RoutineTask& task) const;
    // Resumes; returns false when the task is over (ended or stopped).
    bool resume(RoutineTask& task);
    // Ends the task now, or at its next wait when it is the one running.
    void halt(RoutineTask& task);
    void finish(RoutineTask& task);
    void recycleFinishedTasks();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<std::unique_ptr<RoutineTask>> spare_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
