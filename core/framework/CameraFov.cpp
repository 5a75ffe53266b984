#include "core/framework/CameraFov.h"

#include "core/framework/DeviceInfo.h"
#include "engine/gfx/Screen.h"

namespace game {

float CameraFov::RatioFor(int w, int h) {
    if (w <= 0 || h <= 0) return 1;
    return DeviceInfo::kReferenceAspect / (static_cast<float>(w) / static_cast<float>(h));
}

float CameraFov::Ratio() {
    if (const CameraFov* first = instance_.get()) return first->ratio;
    return RatioFor(engine::Screen::width(), engine::Screen::height());
}

void CameraFov::awake() {
    // The first one made stays the instance while it lives.
    if (!instance_) instance_ = this;
    // Every camera gets its ratio (not only the first), so none is sized 0.
    camera = getComponent<engine::Camera>();
    ratio = RatioFor(engine::Screen::width(), engine::Screen::height());
    SetCameraFit();
}

// The engine's cameras are orthographic; the environment lighting needs no refresh.
void CameraFov::SetCameraFit() {
    if (engine::Camera* cam = camera.get()) cam->setOrthographicSize(ratio * size);
}

}  // namespace game
