#pragma once
// Position, rotation and scale of a scene object in a 2D world with depth (z),
// and the object hierarchy: parent and ordered children.
//
// Rotation is about z only and in degrees; angles are kept as set, not wrapped,
// so a tween can turn a wheel to 1800 degrees. The x and y angles are stored
// and summed like z but do not affect placement.
//
// World values are computed from the parents on demand. Everything a widget
// transform may need to change is virtual: a RectTransform derives from this
// and is created with SceneObject::create<RectTransform>().

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    // A transform of the same kind with the same local values and no place
    // in a hierarchy, for a copy of this object (made inside its OwnerScope).
    virtual std::unique_ptr<Transform> cloneTransform() const;

    virtual Vec3 position() const;
    virtual void setPosition(Vec3 worldPosition);
    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(Vec3 position) { localPosition_ = position; }
    virtual Vec3 localScale() const { return localScale_; }
    virtual void setLocalScale(Vec3 scale) { localScale_ = scale; }
    virtual Vec3 localEulerAngles() const { return localEuler_; }
    virtual void setLocalEulerAngles(Vec3 degrees) { localEuler_ = degrees; }
    virtual Vec3 eulerAngles() const;
    virtual void setEulerAngles(Vec3 degrees);
    // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
    Vec3 lossyScale() const;

    // Local point of this transform to world, and back.
    Vec3 transformPoint(Vec3 localPoint) const;
    Vec3 inverseTransformPoint(Vec3 worldPoint) const;

    Transform* parent() const { return parent_; }
    // Appends this object as the last child of `parent` (nullptr: a root of its
    // scene). With worldPositionStays the world placement is kept, otherwise the
    // local values are. Refused (logged) for a parent inside this subtree or an
    // object already destroyed.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;  // true for itself too

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;  // nullptr out of range
    int siblingIndex() const;
    void setSiblingIndex(int index);  // clamped to the sibling range
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

    // Descendant by relative path of names ("bg/Stars"), inactive ones included;
    // the first match in child order.
    Transform* find(std::string_view path) const;

protected:
    // The local values only: the copy is placed by whoever made it.
    Transform(const Transform& other);

    // Called after the parent changed (the widget transform re-anchors here).
    virtual void onParentChanged() {}

private:
    friend class SceneObject;
    friend class SceneManager;

    struct Affine;  // 2D rotation-scale matrix, translation, and z scale/offset
    Affine localMatrix() const;
    Affine worldMatrix() const;
    float worldRotationZ() const;

    std::vector<Transform*>& siblingList() const;  // the parent's children, or the scene's roots
    void detachFromParent();
    void attachTo(Transform* parent);

    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_ = Vec3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
