#pragma once
// Orthographic projection of the 2D world onto the screen. Screen points are
// pixels from the bottom-left corner, y up; viewport points are the same in
// 0..1. `orthographicSize` is half the visible height in world units.

#include "engine/base/Math.h"

namespace engine {

struct OrthographicCamera {
    Vec2 center;
    float orthographicSize = 5;
    Vec2 screenSize{1080, 1920};

    float aspect() const { return screenSize.y > 0 ? screenSize.x / screenSize.y : 1; }
    float halfWidth() const { return orthographicSize * aspect(); }
    // Pixels per world unit.
    float pixelsPerUnit() const { return orthographicSize > 0 ? screenSize.y / (2 * orthographicSize) : 0; }

    Vec2 worldToViewport(Vec3 world) const;
    Vec3 viewportToWorld(Vec2 viewport) const;
    Vec2 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec2 screen) const;
    // The world rectangle the camera sees.
    Rect visibleWorld() const;
};

}  // namespace engine
