/*
 * Keeps the enabled cameras in the order they were enabled, which decides ties in main(), and
 * computes a fresh projection on every view() call.
 */
#include "engine/gfx/Camera.h"

#include <algorithm>

#include "engine/gfx/Screen.h"

namespace engine {
namespace {

std::vector<Camera*>& cameras() {
    static std::vector<Camera*> list;
    return list;
}

}  // namespace

Camera* Camera::main() {
    for (Camera* c : cameras()) {
        if (c->sceneObject().compareTag(kMainCameraTag)) return c;
    }
    // Null only when no camera is enabled.
    return cameras().empty() ? nullptr : cameras().front();
}

const std::vector<Camera*>& Camera::all() {
    return cameras();
}

OrthographicCamera Camera::view() const {
    const Vec3 p = transform().position();
    return {{p.x, p.y}, orthographicSize_, Screen::size()};
}

void Camera::onEnable() {
    cameras().push_back(this);
}

void Camera::onDisable() {
    std::erase(cameras(), this);
}

}  // namespace engine
