/*
 * Runs named callbacks when the scaled or unscaled frame clock reaches their due time. add arms a
 * timer; run then starts a new pass and asks nextDue for one timer at a time until none is left.
 * Cancelling just clears alive, so the object stays in timers_ until a pass ends or clear drops
 * it.
 */
#include "engine/time/Timers.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/time/Recycle.h"
#include "engine/time/Time.h"

namespace engine {

Timers& Timers::main() {
    static Timers timers(TimerClock::Scaled);
    return timers;
}

Timers& Timers::realtime() {
    static Timers timers(TimerClock::Unscaled);
    return timers;
}

double Timers::now() const {
    return clock_ == TimerClock::Scaled ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
}

void Timers::add(const void* owner, std::string_view name, float delay, float period,
                 std::function<void()> fn) {
    std::unique_ptr<Timer> timer = takeRecycled(spare_);
    timer->owner = owner;
    timer->name.assign(name);
    timer->fn = std::move(fn);
    // "Now" is this frame's clock, which every pass of the frame shares.
    timer->due = now() + std::max(0.0f, delay);
    timer->period = std::max(0.0f, period);
    timer->order = nextOrder_++;
    // Outside a pass this is the previous pass, so the next one may run it.
    timer->armedPass = pass_;
    timer->alive = true;
    timers_.push_back(std::move(timer));
}

void Timers::cancel(const void* owner) {
    for (auto& t : timers_) {
        if (t->owner == owner) t->alive = false;
    }
}

void Timers::cancel(const void* owner, std::string_view name) {
    for (auto& t : timers_) {
        if (t->owner == owner && t->name == name) t->alive = false;
    }
}

bool Timers::pending(const void* owner) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return t->alive && t->owner == owner; });
}

bool Timers::pending(const void* owner, std::string_view name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return t->alive && t->owner == owner && t->name == name; });
}

Timers::Timer* Timers::nextDue(double now) {
    Timer* best = nullptr;
    for (auto& t : timers_) {
        // A timer armed in this pass carries its number and is passed over until run raises pass_
        // again; without that, a callback re-arming itself with delay 0 would keep run looping.
        if (!t->alive || t->armedPass == pass_ || t->due > now) continue;
        if (!best || t->due < best->due || (t->due == best->due && t->order < best->order)) best = t.get();
    }
    return best;
}

void Timers::run(double now) {
    ++pass_;
    running_ = true;
    // Timer objects stay put until the pass ends, so a callback may cancel or
    // arm timers (even its own) while it runs.
    while (Timer* t = nextDue(now)) {
        // The timer is moved on or retired before its callback, so a cancel or pending check
        // inside sees the new state. With period 0.5, due 1.0 and now 2.2 it runs for 1.0, 1.5 and
        // 2.0, and is left due at 2.5.
        if (t->period > 0) {
            t->due += t->period;
        } else {
            t->alive = false;
        }
        try {
            t->fn();
        } catch (const std::exception& e) {
            Log::error("Timer \"" + t->name + "\" failed: " + e.what());
        }
    }
    running_ = false;
    recycleDead();
}

void Timers::recycleDead() {
    recycleFinished(
        timers_, spare_, [](const Timer& t) { return !t.alive; }, [](Timer& t) { t.fn = nullptr; });
}

void Timers::clear() {
    for (auto& t : timers_) t->alive = false;
    // A callback may call clear while its own function executes, so during a pass the objects must
    // survive; run recycles them afterwards.
    if (!running_) {
        timers_.clear();
        spare_.clear();
    }
}

}  // namespace engine
