#pragma once
// Conversions between screen points (pixels from the bottom-left, y up),
// world points and widget rectangles.

#include "engine/base/Math.h"

namespace engine {

class Camera;
class RectTransform;
class Transform;

class RectTransformUtility {
public:
    // The screen point in the rectangle's local units. False when the
    // rectangle is degenerate (zero scale).
    static bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local);
    static bool rectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen);
    // Through the camera for world objects; a widget's world point already is
    // its screen point, which is what a null camera gives.
    static Vec2 worldToScreenPoint(const Camera* camera, Vec3 world);
    // The axis-aligned bounds of a rectangle in another transform's local units.
    static Rect boundsRelativeTo(const Transform& space, const RectTransform& rect);
};

}  // namespace engine
