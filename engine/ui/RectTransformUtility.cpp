#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              Vec2& local) {
    const Vec3 s = rect.lossyScale();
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
    const auto corners = rect.worldCorners();
    Vec3 first = space.inverseTransformPoint(corners[0]);
    float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (const Vec3& c : corners) {
        const Vec3 p = space.inverseTransformPoint(c);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
