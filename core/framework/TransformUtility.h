#pragma once
// Screen, world and rectangle conversions (no caller in the game). Without a
// camera the conversions are those of overlay widgets, whose world point is
// their screen point.

#include "engine/base/Math.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class TransformUtility {
public:
    // Never assigned: the conversions run without a camera.
    static inline engine::Camera* ScenceCamera = nullptr;
    static inline engine::Camera* UGUICamera = nullptr;

    static engine::Vec2 WorldToScreenPoint(engine::Vec3 worldPoint);
    static engine::Vec2 WorldToScreenPoint(const engine::Camera* cam, engine::Vec3 worldPoint);
    // False when the point cannot be converted (a degenerate rectangle).
    static bool ScreenPointToWorldPointInRectangle(const engine::RectTransform& rect,
                                                   engine::Vec2 screenPoint, engine::Vec3& worldPoint);
    static bool ScreenPointToWorldPointInRectangle(const engine::RectTransform& rect,
                                                   engine::Vec2 screenPoint, const engine::Camera* cam,
                                                   engine::Vec3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const engine::RectTransform& rect,
                                                   engine::Vec2 screenPoint, engine::Vec2& localPoint);
    static bool ScreenPointToLocalPointInRectangle(const engine::RectTransform& rect,
                                                   engine::Vec2 screenPoint, const engine::Camera* cam,
                                                   engine::Vec2& localPoint);
    static void DestroyChildren(engine::Transform& targetTrans);
};

}  // namespace game
