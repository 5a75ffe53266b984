#include "engine/gfx/Drawable.h"

#include <algorithm>

namespace engine {

void DrawContext::rectCorners(const Rect& r, Vec2 (&out)[4]) const {
    out[0] = toTarget.apply({r.x, r.y + r.height});
    out[1] = toTarget.apply({r.x + r.width, r.y + r.height});
    out[2] = toTarget.apply({r.x + r.width, r.y});
    out[3] = toTarget.apply({r.x, r.y});
}

bool DrawContext::visible(const Rect& local) const {
    if (targetWidth <= 0 || targetHeight <= 0) return true;
    Vec2 c[4];
    rectCorners(local, c);
    return visible(c);
}

bool DrawContext::visible(const Vec2 (&c)[4]) const {
    if (targetWidth <= 0 || targetHeight <= 0) return true;
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    PixelRect bounds{0, 0, targetWidth, targetHeight};
    if (list.clipped()) bounds = bounds.intersect(list.currentClip());
    return maxX >= static_cast<float>(bounds.x) && minX <= static_cast<float>(bounds.x + bounds.width) &&
           maxY >= static_cast<float>(bounds.y) && minY <= static_cast<float>(bounds.y + bounds.height);
}

}  // namespace engine
