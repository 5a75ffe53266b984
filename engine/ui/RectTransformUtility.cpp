/*
 * Converts between screen, world and widget-local coordinates, treating a widget's world x and y
 * as screen pixels. The hit test builds on the point conversion and fails whenever that does.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/gfx/Affine2D.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              Vec2& local) {
    const Vec3 s = rect.lossyScale();
    // A scale near zero on either axis has no usable inverse, so this comes before the inverse
    // transform and leaves local untouched.
    if (std::abs(s.x) < 1e-9f || std::abs(s.y) < 1e-9f) return false;
    const Vec3 p = rect.inverseTransformPoint({screen.x, screen.y, 0});
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::rectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen) {
    Vec2 local;
    return screenPointToLocalPointInRectangle(rect, screen, local) && rect.rect().contains(local);
}

Vec2 RectTransformUtility::worldToScreenPoint(const Camera* camera, Vec3 world) {
    return camera ? camera->worldToScreenPoint(world) : Vec2{world.x, world.y};
}

Rect RectTransformUtility::boundsRelativeTo(const Transform& space, const RectTransform& rect) {
    Vec2 local[4];
    // All four corners are converted because rotation can make any of them the extreme one.
    const auto corners = rect.worldCorners();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec3 p = space.inverseTransformPoint(corners[i]);
        local[i] = {p.x, p.y};
    }
    return boundsOf(local);
}

}  // namespace engine
