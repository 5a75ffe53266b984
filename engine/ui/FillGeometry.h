#pragma once
// The visible part of a filled image, as a triangle fan over the unit square
// (x right, y up, 0..1), from which positions and texture coordinates follow.

#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
// 1 top. Radial90: the corner 0 bottom-left, 1 top-left, 2 top-right,
// 3 bottom-right. Radial180: the edge 0 bottom, 1 left, 2 top, 3 right.
// Radial360: the direction 0 bottom, 1 right, 2 top, 3 left.
struct FillSettings {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1;
    bool clockwise = true;
};

// Fan points: the first is the hub, the rest go round the boundary. Empty
// when nothing is visible.
std::vector<Vec2> fillFan(const FillSettings& fill);

}  // namespace engine
