/*
 * Holds the game's scaled and unscaled clocks in one shared state that beginFrame moves forward.
 * The getters only read it, so their values stay the same throughout a frame.
 */
#include "engine/time/Time.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

struct Clock {
    float delta = 0;
    float unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    float scale = 1;
    std::int64_t frame = 0;
    int targetFrameRate = Time::kDefaultFrameRate;
};

// Main thread only, like every caller of the clock.
Clock& clock() {
    static Clock c;
    return c;
}

}  // namespace

float Time::deltaTime() {
    return clock().delta;
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDelta;
}
float Time::time() {
    // The sum is kept as a double and narrowed only here, so rounding does not build up over a
    // long run.
    return static_cast<float>(clock().time);
}
float Time::unscaledTime() {
    return static_cast<float>(clock().unscaledTime);
}
double Time::timeAsDouble() {
    return clock().time;
}
double Time::unscaledTimeAsDouble() {
    return clock().unscaledTime;
}
float Time::timeScale() {
    return clock().scale;
}
std::int64_t Time::frameCount() {
    return clock().frame;
}
int Time::targetFrameRate() {
    return clock().targetFrameRate;
}

void Time::setTimeScale(float scale) {
    // Written as a negation so that NaN is caught as well as negative values.
    if (!(scale >= 0)) {
        Log::error("Time scale must not be negative; set to 0");
        scale = 0;
    }
    clock().scale = scale;
}

void Time::setTargetFrameRate(int framesPerSecond) {
    clock().targetFrameRate = framesPerSecond;
}

void Time::beginFrame(float unscaledDelta) {
    Clock& c = clock();
    if (!(unscaledDelta >= 0)) unscaledDelta = 0;
    ++c.frame;
    c.unscaledDelta = unscaledDelta;
    // With a scale of 0.5, a frame of 0.02 seconds moves the scaled clock by 0.01; with 0 it
    // stands still while the unscaled one goes on.
    c.delta = unscaledDelta * c.scale;
    c.unscaledTime += unscaledDelta;
    c.time += c.delta;
}

void Time::reset() {
    // Also puts the time scale and the target frame rate back to their defaults.
    clock() = Clock{};
}

}  // namespace engine
