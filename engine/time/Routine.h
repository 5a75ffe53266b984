#pragma once
// Routines: C++20 coroutines owned by a behaviour (Behaviour::startRoutine),
// resumed in the frame's routine pass, right after the timers.
//
//   Routine Panel::reveal() {
//       co_await waitSeconds(0.5f);            // scaled clock
//       co_await waitRealtime(1);              // unscaled clock
//       co_await waitUntil([this] { return ready_; });
//       co_await nextFrame();
//   }
//
// Every wait suspends at least until the next frame, also when its condition
// already holds. An exception escaping a routine is logged and ends it.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

struct RoutineTask;

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;  // set by the scheduler that runs it

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle release();

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Identifies a started routine; empty when the start was refused.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class RoutineWait { NextFrame, ScaledSeconds, RealSeconds, Until };

struct RoutineAwaiter {
    RoutineWait kind;
    double seconds = 0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

RoutineAwaiter waitSeconds(float seconds);
RoutineAwaiter waitRealtime(float seconds);
RoutineAwaiter waitUntil(std::function<bool()> predicate);
RoutineAwaiter nextFrame();

}  // namespace engine
