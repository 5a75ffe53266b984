#pragma once
// The frame clock. deltaTime = unscaledDeltaTime x timeScale; time and
// unscaledTime sum them over the frames. Values change only at the start of
// a frame (FrameLoop); they are read by every pass of that frame.

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr int kDefaultFrameRate = 60;

    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    // The same sums at full precision, for schedules that compare against them.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();

    static float timeScale();
    // Negative scales are refused (logged) and set 0.
    static void setTimeScale(float scale);

    // Number of the current frame, 1 in the first one (0 before any frame).
    static std::int64_t frameCount();

    // Frames per second the window paces itself to.
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);

    // Starts a frame of the given real length. FrameLoop only.
    static void beginFrame(float unscaledDelta);
    // Back to zero time, scale 1, frame 0 and the default frame rate.
    static void reset();
};

}  // namespace engine
