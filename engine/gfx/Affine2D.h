#pragma once
// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). Drawing walks the
// hierarchy once and composes these instead of asking each transform for its
// world matrix.

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/base/Math.h"

namespace engine {

// The smallest axis-aligned rectangle holding the points (empty for none).
inline Rect boundsOf(std::span<const Vec2> points) {
    if (points.empty()) return {};
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Translate, rotate by degrees about z, then scale: T * R * S.
    static Affine2D trs(Vec2 t, float degrees, Vec2 s) {
        if (degrees == 0) return {s.x, 0, 0, s.y, t.x, t.y};
        const float r = degrees * kDeg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this after other: (this * other)(p) = this(other(p)).
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float determinant() const { return a * d - b * c; }
    // The identity when the map is not invertible (a zero scale).
    Affine2D inverse() const {
        const float det = determinant();
        if (std::abs(det) < 1e-12f) return {};
        const float inv = 1 / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    // True when the map only scales and translates (no rotation or shear).
    constexpr bool axisAligned() const { return b == 0 && c == 0; }
};

}  // namespace engine
