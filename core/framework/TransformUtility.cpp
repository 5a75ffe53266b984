/*
 * Converts points between the screen, the world and a rectangle's local space, and destroys a
 * transform's children. The overloads without a camera argument pass on a shared static one:
 * ScenceCamera for world to screen, UGUICamera for the rectangle conversions. The world conversion
 * is built on the local one, so a point that fails there fails in both.
 */
#include "core/framework/TransformUtility.h"

#include <vector>

#include "engine/gfx/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace game {

engine::Vec2 TransformUtility::WorldToScreenPoint(engine::Vec3 worldPoint) {
    return WorldToScreenPoint(ScenceCamera, worldPoint);
}

engine::Vec2 TransformUtility::WorldToScreenPoint(const engine::Camera* cam, engine::Vec3 worldPoint) {
    return engine::RectTransformUtility::worldToScreenPoint(cam, worldPoint);
}

bool TransformUtility::ScreenPointToWorldPointInRectangle(const engine::RectTransform& rect,
                                                          engine::Vec2 screenPoint,
                                                          engine::Vec3& worldPoint) {
    return ScreenPointToWorldPointInRectangle(rect, screenPoint, UGUICamera, worldPoint);
}

bool TransformUtility::ScreenPointToWorldPointInRectangle(const engine::RectTransform& rect,
                                                          engine::Vec2 screenPoint, const engine::Camera* cam,
                                                          engine::Vec3& worldPoint) {
    engine::Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    // Reached only after the local conversion succeeded; on failure worldPoint keeps whatever the
    // caller had in it.
    worldPoint = rect.transformPoint(local);
    return true;
}

bool TransformUtility::ScreenPointToLocalPointInRectangle(const engine::RectTransform& rect,
                                                          engine::Vec2 screenPoint,
                                                          engine::Vec2& localPoint) {
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, UGUICamera, localPoint);
}

bool TransformUtility::ScreenPointToLocalPointInRectangle(const engine::RectTransform& rect,
                                                          engine::Vec2 screenPoint, const engine::Camera* cam,
                                                          engine::Vec2& localPoint) {
    // Without a camera the engine helper does the whole conversion and its result is returned as
    // it is, so the scale test below applies only to the camera path.
    if (!cam)
        return engine::RectTransformUtility::screenPointToLocalPointInRectangle(rect, screenPoint,
                                                                                localPoint);
    // A rectangle in the world: through the camera onto its plane.
    const engine::Vec3 scale = rect.lossyScale();
    // A rectangle flattened to zero on x or y has no inverse mapping. Leaving here avoids that
    // division and leaves localPoint untouched.
    if (scale.x == 0 || scale.y == 0) return false;
    // The z of the local result is dropped. No bounds are tested here, so true means converted,
    // not that the point lies inside the rectangle.
    localPoint = rect.inverseTransformPoint(cam->screenToWorldPoint(screenPoint)).xy();
    return true;
}

void TransformUtility::DestroyChildren(engine::Transform& targetTrans) {
    // The children are gathered before the first destroy, so the index loop never runs over a
    // child list that is changing under it.
    std::vector<engine::SceneObject*> children;
    for (int i = 0; i < targetTrans.childCount(); ++i)
        children.push_back(&targetTrans.child(i)->sceneObject());
    for (engine::SceneObject* child : children) engine::destroy(*child);
}

}  // namespace game
