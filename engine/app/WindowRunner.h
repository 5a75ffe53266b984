#pragma once
// Runs the frame loop in the window: real frame deltas (capped), paced to
// Time::targetFrameRate(), rendering on, until the window closes or quit is
// asked for.

#include <cstdint>

#include "engine/app/FrameLoop.h"
#include "engine/app/SdlWindow.h"

namespace engine {

class WindowRunner {
public:
    // Longest frame the clock accepts, so a stall (debugger, dragged window)
    // does not fire a burst of catch-up timers.
    static constexpr float kMaxFrameDelta = 1.0f / 3.0f;
    static constexpr Color kClearColor{0.08f, 0.09f, 0.12f, 1.0f};

    WindowRunner(SdlWindow& window, FrameLoop& loop) : window_(window), loop_(loop) {}

    // maxFrames > 0 ends after that many frames. With a fixed step every frame
    // lasts 1/targetFrameRate and nothing waits (offscreen smoke runs).
    // Returns the number of frames run.
    std::int64_t run(std::int64_t maxFrames, bool fixedStep);

private:
    SdlWindow& window_;
    FrameLoop& loop_;
};

}  // namespace engine
