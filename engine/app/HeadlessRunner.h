#pragma once
// Drives the frame loop without a window, at a fixed step of 1/60 s, for tests
// and tools. Unscaled time advances even at time scale 0.

#include "engine/app/FrameLoop.h"

namespace engine {

class HeadlessRunner {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    FrameLoop& loop() { return loop_; }

    // One frame.
    void step();
    // Whole frames until at least `seconds` of unscaled time have passed.
    void advance(float seconds);

private:
    FrameLoop loop_;
};

}  // namespace engine
