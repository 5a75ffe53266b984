/*
 * Maps local rectangles to target pixels and culls those whose bounding box misses the target or
 * the clip in force.
 */
#include "engine/gfx/Drawable.h"

namespace engine {

void DrawContext::rectCorners(const Rect& r, Vec2 (&out)[4]) const {
    // Local y grows upwards and target y downwards, so the rectangle's top edge is y + height.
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
    const Rect b = boundsOf(c);
    PixelRect bounds{0, 0, targetWidth, targetHeight};
    if (list.clipped()) bounds = bounds.intersect(list.currentClip());
    // Touching edges count as visible, and a rotated shape may pass by its bounding box alone.
    return b.x + b.width >= static_cast<float>(bounds.x) &&
           b.x <= static_cast<float>(bounds.x + bounds.width) &&
           b.y + b.height >= static_cast<float>(bounds.y) &&
           b.y <= static_cast<float>(bounds.y + bounds.height);
}

}  // namespace engine
