/*
 * Owns a coroutine's frame until a scheduler takes it, and turns each co_await into a wait noted
 * on the scheduler's task. The wait functions only build an awaiter, and nothing is recorded until
 * await_suspend runs.
 */
#include "engine/time/Routine.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/time/Routines.h"
#include "engine/time/Time.h"

namespace engine {

// Rethrows to learn the exception's type. Returning normally lets the coroutine reach its final
// suspend point, where the scheduler sees it as done.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::error("Routine failed with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// From here the caller must destroy the coroutine, as the destructor finds no handle.
Routine::Handle Routine::release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
}

void RoutineAwaiter::await_suspend(Routine::Handle handle) {
    RoutineTask* task = handle.promise().task;
    if (!task) return;
    task->wait = kind;
    // Keeps the wait from ending in its own frame: one begun in frame 10 is ready in frame 11 at
    // the earliest.
    task->suspendedFrame = Time::frameCount();
    switch (kind) {
        case RoutineWait::ScaledSeconds:
            // An absolute time: waitSeconds(0.5f) at 12.0 wakes at 12.5.
            task->wakeAt = Time::timeAsDouble() + seconds;
            break;
        case RoutineWait::RealSeconds:
            task->wakeAt = Time::unscaledTimeAsDouble() + seconds;
            break;
        case RoutineWait::NextFrame:
        case RoutineWait::Until:
            break;
    }
    task->predicate = std::move(predicate);
}

RoutineAwaiter waitSeconds(float seconds) {
    return {RoutineWait::ScaledSeconds, seconds, nullptr};
}
RoutineAwaiter waitRealtime(float seconds) {
    return {RoutineWait::RealSeconds, seconds, nullptr};
}
RoutineAwaiter waitUntil(std::function<bool()> predicate) {
    return {RoutineWait::Until, 0, std::move(predicate)};
}
RoutineAwaiter nextFrame() {
    return {RoutineWait::NextFrame, 0, nullptr};
}

}  // namespace engine
