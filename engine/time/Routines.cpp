/*
 * Keeps the started coroutines in a list and resumes those whose wait is over, once per pass. A
 * task counts as over when its coroutine handle is null; it then stays in the list until the end
 * of a pass or a clear, where it moves to the spare list for reuse. Stopping goes through halt,
 * which ends a suspended task at once but only marks one that is running.
 */
#include "engine/time/Routines.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/time/Recycle.h"
#include "engine/time/Time.h"

namespace engine {

Routines& Routines::main() {
    static Routines routines;
    return routines;
}

Routines::~Routines() {
    clear();
}

RoutineHandle Routines::start(const void* owner, Routine routine, bool keepWhenInactive) {
    Routine::Handle coroutine = routine.release();
    if (!coroutine) return {};
    std::unique_ptr<RoutineTask> task = takeRecycled(spare_);
    task->owner = owner;
    task->coroutine = coroutine;
    // Ids only go up and start at 1, so an old handle does not match a reused task and 0 can mean
    // none.
    task->id = nextId_++;
    task->wait = RoutineWait::NextFrame;
    task->stopped = false;
    task->running = false;
    task->keepWhenInactive = keepWhenInactive;
    // Must be set before the first resume, since await_suspend writes the wait through it.
    coroutine.promise().task = task.get();
    // The task lives on the heap, so this reference holds even when tasks_ grows during the
    // resume.
    RoutineTask& started = *task;
    tasks_.push_back(std::move(task));
    // Like the first step of any routine: straight away, up to its first wait.
    if (!resume(started)) return {};
    return {started.id};
}

void Routines::stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& t : tasks_) {
        if (t->id == handle.id && t->coroutine) {
            halt(*t);
            return;
        }
    }
}

void Routines::stopAll(const void* owner) {
    for (auto& t : tasks_) {
        if (t->owner == owner && t->coroutine) halt(*t);
    }
}

void Routines::stopOnDeactivate(const void* owner) {
    for (auto& t : tasks_) {
        if (t->owner == owner && t->coroutine && !t->keepWhenInactive) halt(*t);
    }
}

bool Routines::isRunning(RoutineHandle handle) const {
    for (const auto& t : tasks_) {
        // A finished task may still be listed until it is recycled, so finding the id is not
        // enough.
        if (t->id == handle.id) return t->coroutine && !t->stopped;
    }
    return false;
}

bool Routines::isReady(const RoutineTask& task) const {
    if (task.suspendedFrame >= Time::frameCount()) return false;
    switch (task.wait) {
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::ScaledSeconds:
            return Time::timeAsDouble() >= task.wakeAt;
        case RoutineWait::RealSeconds:
            return Time::unscaledTimeAsDouble() >= task.wakeAt;
        case RoutineWait::Until:
            // The predicate is called only once the frame check has passed, and a missing one
            // counts as met.
            return !task.predicate || task.predicate();
    }
    return true;
}

bool Routines::resume(RoutineTask& task) {
    task.running = true;
    task.coroutine.resume();
    task.running = false;
    // The stopped flag is looked at only here, after control is back, because a running coroutine
    // must not be destroyed.
    if (task.coroutine.done() || task.stopped) {
        finish(task);
        return false;
    }
    return true;
}

void Routines::halt(RoutineTask& task) {
    if (task.running) {
        task.stopped = true;  // it ends at its next wait
    } else {
        finish(task);
    }
}

void Routines::finish(RoutineTask& task) {
    Routine::Handle coroutine = task.coroutine;
    // The handle is cleared before the destroy below, so a destructor that calls stop or stopAll
    // does not find this task and end it twice.
    task.coroutine = nullptr;
    task.stopped = true;
    task.predicate = nullptr;
    // Last: the frame's locals may run code in their destructors.
    if (coroutine) coroutine.destroy();
}

void Routines::run() {
    const std::size_t count = tasks_.size();  // routines started in this pass wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        // Skips tasks that ended earlier in this pass, and the one running if run is called from
        // inside a routine.
        if (!task.coroutine || task.stopped || task.running) continue;
        bool ready = false;
        try {
            ready = isReady(task);
        } catch (const std::exception& e) {
            // A throwing condition ends only its own routine, and the pass goes on with the next.
            Log::error(std::string("Routine wait condition failed: ") + e.what());
            finish(task);
            continue;
        }
        if (ready) resume(task);
    }
    // Left until after the loop, as removing entries earlier would shift the indexes.
    recycleFinishedTasks();
}

void Routines::recycleFinishedTasks() {
    recycleFinished(
        tasks_, spare_, [](const RoutineTask& t) { return !t.coroutine; },
        [](RoutineTask& t) {
            // Clears the keys so that a spare entry matches no owner and no handle.
            t.owner = nullptr;
            t.id = 0;
        });
}

void Routines::clear() {
    for (auto& t : tasks_) halt(*t);
    recycleFinishedTasks();
}

}  // namespace engine
