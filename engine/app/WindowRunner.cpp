/*
 * Repeats one cycle until quit, close or the frame limit: poll events, clear, run a frame,
 * present, then wait out the spare time.
 */
#include "engine/app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/gfx/Screen.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

float frameLength() {
    const int rate = Time::targetFrameRate();
    return 1.0f / static_cast<float>(rate > 0 ? rate : Time::kDefaultFrameRate);
}

// The screen saver follows Screen::keepAwake().
void applyKeepAwake() {
    const bool wanted = Screen::keepAwake();
    // An enabled screen saver means the screen is not kept awake, hence the negation; SDL is told
    // only when the state differs.
    if (wanted == !SDL_IsScreenSaverEnabled()) return;
    if (wanted) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

double secondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

std::int64_t WindowRunner::run(std::int64_t maxFrames, bool fixedStep) {
    loop_.setRenderEnabled(true);
    std::int64_t frames = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    while (!Application::isQuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        if (!window_.pollEvents()) break;
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        // The real delta spans from the previous frame's start, so it includes that frame's wait.
        // A stall of 2 s counts as 1/3 s.
        const float delta =
            fixedStep ? frameLength() : std::min(static_cast<float>(secondsSince(last)), kMaxFrameDelta);
        last = frameStart;
        // The Render stage draws inside runFrame, so clearing must precede it and presenting must
        // follow.
        window_.clear(kClearColor);
        loop_.runFrame(delta);
        applyKeepAwake();
        window_.present();
        ++frames;
        if (!fixedStep) {
            // At 60 frames per second, 6 ms of work leaves about 10.7 ms, cut to a 10 ms delay.
            // Time spent in present counts as work.
            const double spare = frameLength() - secondsSince(frameStart);
            if (spare > 0) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
        }
    }
    return frames;
}

}  // namespace engine
