#include "core/framework/FPS.h"

#include <cstdio>

#include "engine/time/Time.h"

namespace game {

std::string FPS::Format(float fps) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "FPS:%.2f", static_cast<double>(fps));
    return buffer;
}

void FPS::update() {
    ++i_Frames;
    const float now = engine::Time::unscaledTime();
    // A window of no length (an interval set to 0 or less) gives no rate.
    if (now > f_LastInterval + f_UpdateInterval && now > f_LastInterval) {
        f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
        i_Frames = 0;
        f_LastInterval = now;
    }
}

void FPS::lateUpdate() {
    if (engine::Text* text = fpsText.get()) text->setText(Format(f_Fps));
}

}  // namespace game
