#pragma once
// Timers by name, per owner (a behaviour): main() on the scaled clock,
// realtime() on the unscaled one (it runs at time scale 0).
//
// - A timer is due when the clock reaches its time; due timers run in the
//   frame's timer pass in order of due time, then of arming.
// - A repeating timer runs once for every period that has elapsed (catch-up).
// - A timer armed during the pass (also one re-armed from its own callback)
//   waits for the next pass, so a re-armed one-shot runs at most once a frame.
// - A delay of 0 means due now: this frame's pass, never inside the call.
// - Several timers may share a name; cancel(owner, name) removes them all.
//
// Finished and cancelled timers are recycled, so an idle repeating timer or a
// re-armed one-shot with a small callback does not allocate.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TimerClock { Scaled, Unscaled };

class Timers {
public:
    static Timers& main();
    static Timers& realtime();

    explicit Timers(TimerClock clock) : clock_(clock) {}
    // The clock's time now.
    double now() const;

    // period 0: runs once. Negative delays count as 0.
    void add(const void* owner, std::string_view name, float delay, float period, std::function<void()> fn);
    void cancel(const void* owner);
    void cancel(const void* owner, std::string_view name);
    bool pending(const void* owner) const;
    bool pending(const void* owner, std::string_view name) const;

    // The timer pass at clock time `now` (now() when not given).
    void run(double now);
    void run() { run(now()); }
    void clear();

private:
    struct Timer {
        const void* owner = nullptr;
        std::string name;
        std::function<void()> fn;
        double due = 0;
        double period = 0;
        std::uint64_t order = 0;      // arming order, the tie-break for equal due times
        std::uint64_t armedPass = 0;  // the pass during which it was armed
        bool alive = false;
    };

    Timer* nextDue(double now);
    void recycleDead();

    TimerClock clock_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Timer>> spare_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t pass_ = 0;
    bool running_ = false;
};

}  // namespace engine
