/*
 * Converts points between world, viewport and pixel space. The pixel conversions go through the
 * viewport ones, so the centre and zoom are applied in one place.
 */
#include "engine/gfx/OrthographicCamera.h"

namespace engine {

Vec2 OrthographicCamera::worldToViewport(Vec3 world) const {
    const float hw = halfWidth();
    const float hh = orthographicSize;
    // A camera with no extent maps every point to the middle instead of dividing by zero.
    if (hw <= 0 || hh <= 0) return {0.5f, 0.5f};
    // At size 5 on 1080x1920 the half width is 2.8125, so a point that far right of the centre
    // gives x = 1.
    return {(world.x - center.x) / (2 * hw) + 0.5f, (world.y - center.y) / (2 * hh) + 0.5f};
}

Vec3 OrthographicCamera::viewportToWorld(Vec2 viewport) const {
    return {center.x + (viewport.x - 0.5f) * 2 * halfWidth(),
            center.y + (viewport.y - 0.5f) * 2 * orthographicSize, 0};
}

Vec2 OrthographicCamera::worldToScreen(Vec3 world) const {
    const Vec2 v = worldToViewport(world);
    return {v.x * screenSize.x, v.y * screenSize.y};
}

Vec3 OrthographicCamera::screenToWorld(Vec2 screen) const {
    if (screenSize.x <= 0 || screenSize.y <= 0) return {center.x, center.y, 0};
    return viewportToWorld({screen.x / screenSize.x, screen.y / screenSize.y});
}

Rect OrthographicCamera::visibleWorld() const {
    const float hw = halfWidth();
    return {center.x - hw, center.y - orthographicSize, 2 * hw, 2 * orthographicSize};
}

}  // namespace engine
