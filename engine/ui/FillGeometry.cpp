/*
 * Cuts the unit square down to the part a fill amount leaves visible. fillFan() clamps the amount,
 * answers straight fills with a rectangle and sends the others to radialFan(). That takes a hub
 * and angle range from sectorFor(), then lists where the sweep starts on the boundary, the corners
 * it passes and where it stops.
 */
#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-6f;

// Angles run counter-clockwise from the x axis; low may be negative, since sweepAngle() wraps its
// result.
struct Sector {
    Vec2 hub;
    float low;  // degrees; the sector spans low..low + span
    float span;
};

// Radial fills as a hub and the range of angles a full fill covers.
Sector sectorFor(FillMethod method, int origin) {
    // % keeps the sign of its left side, so -1 stays -1 until 4 is added, which makes it 3, a
    // valid index.
    origin = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial90) {
        static constexpr std::array<Sector, 4> corners{
            {{{0, 0}, 0, 90}, {{0, 1}, 270, 90}, {{1, 1}, 180, 90}, {{1, 0}, 90, 90}}};
        return corners[static_cast<std::size_t>(origin)];
    }
    if (method == FillMethod::Radial180) {
        static constexpr std::array<Sector, 4> edges{
            {{{0.5f, 0}, 0, 180}, {{0, 0.5f}, -90, 180}, {{0.5f, 1}, 180, 180}, {{1, 0.5f}, 90, 180}}};
        return edges[static_cast<std::size_t>(origin)];
    }
    // A full circle from the origin's direction.
    static constexpr std::array<float, 4> starts{-90, 0, 90, 180};
    return {{0.5f, 0.5f}, starts[static_cast<std::size_t>(origin)], 360};
}

// Where the ray from the hub at `degrees` leaves the unit square.
Vec2 boundaryPoint(Vec2 hub, float degrees) {
    const float r = degrees * kDeg2Rad;
    const Vec2 dir{std::cos(r), std::sin(r)};
    float t = 1e9f;
    // The nearest side in the ray's direction is the exit. Near-zero components are skipped: from
    // hub (0, 0) at 90 degrees, a cosine rounded just below zero would give t = 0 and drop the
    // point onto the hub.
    if (dir.x > kEpsilon) t = std::min(t, (1 - hub.x) / dir.x);
    if (dir.x < -kEpsilon) t = std::min(t, -hub.x / dir.x);
    if (dir.y > kEpsilon) t = std::min(t, (1 - hub.y) / dir.y);
    if (dir.y < -kEpsilon) t = std::min(t, -hub.y / dir.y);
    return {std::clamp(hub.x + dir.x * t, 0.0f, 1.0f), std::clamp(hub.y + dir.y * t, 0.0f, 1.0f)};
}

// Angle of p seen from the hub, measured from `start` in the sweep direction, 0..360.
float sweepAngle(Vec2 hub, Vec2 p, float start, float direction) {
    const float a = std::atan2(p.y - hub.y, p.x - hub.x) * kRad2Deg;
    float rel = (a - start) * direction;
    rel = std::fmod(rel, 360.0f);
    if (rel < 0) rel += 360;
    return rel;
}

std::vector<Vec2> radialFan(const FillSettings& fill) {
    const Sector sector = sectorFor(fill.method, fill.origin);
    const float direction = fill.clockwise ? -1.0f : 1.0f;
    // A clockwise fill starts at the high end and runs down. Radial90, origin 0, amount 0.75
    // starts at 90 degrees and sweeps 67.5, giving (0, 0), (0, 1), (1, 1) and about (1, 0.41).
    const float start = fill.clockwise ? sector.low + sector.span : sector.low;
    const float sweep = sector.span * fill.amount;

    std::vector<Vec2> fan{sector.hub, boundaryPoint(sector.hub, start)};
    struct Corner {
        float angle;
        Vec2 point;
    };
    std::vector<Corner> corners;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        if (Vec2::distance(corner, sector.hub) < kEpsilon) continue;
        const float angle = sweepAngle(sector.hub, corner, start, direction);
        // Corners at either end of the sweep are left out because the boundary points already
        // cover them.
        if (angle > kEpsilon && angle < sweep - kEpsilon) corners.push_back({angle, corner});
    }
    // The corners were tested in a fixed order; the fan needs them in the order the sweep meets
    // them.
    std::sort(corners.begin(), corners.end(),
              [](const Corner& x, const Corner& y) { return x.angle < y.angle; });
    for (const Corner& c : corners) fan.push_back(c.point);
    fan.push_back(boundaryPoint(sector.hub, start + direction * sweep));
    return fan;
}

}  // namespace

std::vector<Vec2> fillFan(const FillSettings& fill) {
    const float amount = clamp01(fill.amount);
    if (amount <= 0) return {};
    switch (fill.method) {
        case FillMethod::Horizontal: {
            // Origins other than 1 count as left. Origin 1 with amount 0.25 covers x from 0.75 to
            // 1.
            const float x0 = fill.origin == 1 ? 1 - amount : 0;
            return {{x0, 0}, {x0 + amount, 0}, {x0 + amount, 1}, {x0, 1}};
        }
        case FillMethod::Vertical: {
            const float y0 = fill.origin == 1 ? 1 - amount : 0;
            return {{0, y0}, {1, y0}, {1, y0 + amount}, {0, y0 + amount}};
        }
        default: {
            FillSettings clamped = fill;
            clamped.amount = amount;
            return radialFan(clamped);
        }
    }
}

}  // namespace engine
