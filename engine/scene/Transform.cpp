/*
 * Computes positions, angles and scales in local and world space, and edits the parent-child
 * links. World values are not cached: a request walks up the parents and combines their local
 * values, so a change to a parent shows at once. Points go through Affine matrices, while angles
 * are added and scales multiplied along the chain. Roots have no parent_ and are listed in their
 * Scene, so siblingList() picks the list to edit.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// x' = a x + b y + tx,  y' = c x + d y + ty,  z' = sz z + tz
struct Transform::Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;

    Vec3 apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, sz * p.z + tz}; }

    Vec3 applyInverse(Vec3 p) const {
        const float det = a * d - b * c;
        const float dx = p.x - tx;
        const float dy = p.y - ty;
        // A zero determinant means the matrix flattens the x-y plane, for instance through a zero
        // scale, so it has no inverse; x and y fall back to 0. z is separate and needs only sz.
        if (det == 0) return {0, 0, sz != 0 ? (p.z - tz) / sz : 0};
        return {(d * dx - b * dy) / det, (a * dy - c * dx) / det, sz != 0 ? (p.z - tz) / sz : 0};
    }

    // This (the parent) applied after `child`.
    Affine then(const Affine& child) const {
        Affine r;
        r.a = a * child.a + b * child.c;
        r.b = a * child.b + b * child.d;
        r.c = c * child.a + d * child.c;
        r.d = c * child.b + d * child.d;
        // The child's offset passes through the parent's matrix: with parent scale 2 at x = 10 and
        // child x = 3, tx is 2 * 3 + 10 = 16.
        r.tx = a * child.tx + b * child.ty + tx;
        r.ty = c * child.tx + d * child.ty + ty;
        r.sz = sz * child.sz;
        r.tz = sz * child.tz + tz;
        return r;
    }
};

Transform::Transform() = default;
// Copies the local values but not the parent and child links, which place() sets up for the copy.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localEuler_(other.localEuler_),
      localScale_(other.localScale_) {}

std::unique_ptr<Transform> Transform::cloneTransform() const {
    return std::unique_ptr<Transform>(new Transform(*this));
}

Transform::~Transform() = default;

Transform::Affine Transform::localMatrix() const {
    // Only the z angle turns the matrix, and scale applies before rotation: at 90 degrees with
    // scale (2, 1), the point (1, 0) lands on (0, 2).
    const float radians = localEulerAngles().z * kDeg2Rad;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    const Vec3 s = localScale();
    const Vec3 p = localPosition();
    Affine m;
    m.a = cs * s.x;
    m.b = -sn * s.y;
    m.c = sn * s.x;
    m.d = cs * s.y;
    m.tx = p.x;
    m.ty = p.y;
    m.sz = s.z;
    m.tz = p.z;
    return m;
}

Transform::Affine Transform::worldMatrix() const {
    return parent_ ? parent_->worldMatrix().then(localMatrix()) : localMatrix();
}

Vec3 Transform::transformPoint(Vec3 localPoint) const {
    return worldMatrix().apply(localPoint);
}
Vec3 Transform::inverseTransformPoint(Vec3 worldPoint) const {
    return worldMatrix().applyInverse(worldPoint);
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition()) : localPosition();
}

void Transform::setPosition(Vec3 worldPosition) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition);
}

Vec3 Transform::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEulerAngles() : localEulerAngles();
}

void Transform::setEulerAngles(Vec3 degrees) {
    setLocalEulerAngles(parent_ ? degrees - parent_->eulerAngles() : degrees);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::scale(parent_->lossyScale(), localScale()) : localScale();
}

namespace {

// World scale 6 under parent scale 2 gives local 3. A parent scale of 0 cannot be undone by a
// local scale, so that axis keeps the value it had.
float divideOrKeep(float value, float by, float fallback) {
    return by != 0 ? value / by : fallback;
}

}  // namespace

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    SceneObject& self = sceneObject();
    if (self.destroyRequested()) {
        Log::error("Cannot move \"" + self.name() + "\": it is destroyed");
        return;
    }
    // isChildOf() also holds for the transform itself, so this refuses self-parenting as well as
    // longer cycles, which would make the walks up the parents endless.
    if (parent && parent->isChildOf(*this)) {
        Log::error("Cannot put \"" + self.name() + "\" under its own descendant \"" +
                   parent->sceneObject().name() + "\"");
        return;
    }
    if (parent && parent->sceneObject().destroyRequested()) {
        Log::error("Cannot put \"" + self.name() + "\" under the destroyed \"" +
                   parent->sceneObject().name() + "\"");
        return;
    }
    // World values and the scene are read before detaching: afterwards the old parent is out of
    // reach, and scene() would find no scene_ on the detached object.
    const Vec3 worldPosition = position();
    const Vec3 worldEuler = eulerAngles();
    const Vec3 worldScale = lossyScale();
    Scene& scene = self.scene();

    detachFromParent();
    if (parent) {
        attachTo(parent);
    } else {
        SceneManager::addRoot(scene, self);
    }

    if (worldPositionStays) {
        const Vec3 parentScale = parent ? parent->lossyScale() : Vec3::one();
        const Vec3 keep = localScale();
        setLocalScale({divideOrKeep(worldScale.x, parentScale.x, keep.x),
                       divideOrKeep(worldScale.y, parentScale.y, keep.y),
                       divideOrKeep(worldScale.z, parentScale.z, keep.z)});
        setLocalEulerAngles(parent ? worldEuler - parent->eulerAngles() : worldEuler);
        setLocalPosition(parent ? parent->inverseTransformPoint(worldPosition) : worldPosition);
    }
    // Comes after the local values are settled, so hooks that fire here see the final placement.
    self.refreshActiveInHierarchy();
    onParentChanged();
}

void Transform::detachFromParent() {
    // The list must be fetched while parent_ and scene_ are still set, as siblingList() depends on
    // them.
    std::vector<Transform*>& list = siblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (!parent_) sceneObject().scene_ = nullptr;
    parent_ = nullptr;
}

void Transform::attachTo(Transform* parent) {
    parent_ = parent;
    parent->children_.push_back(this);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

std::vector<Transform*>& Transform::siblingList() const {
    return parent_ ? parent_->children_ : sceneObject().scene().roots_;
}

int Transform::siblingIndex() const {
    const std::vector<Transform*>& list = siblingList();
    const auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Transform::setSiblingIndex(int index) {
    std::vector<Transform*>& list = siblingList();
    const int last = static_cast<int>(list.size()) - 1;
    const int target = std::clamp(index, 0, last);
    const int current = siblingIndex();
    if (current == target) return;
    // target is the final index, counted after removal: moving A to 2 in A B C D leaves B C D,
    // then gives B C A D.
    list.erase(list.begin() + current);
    list.insert(list.begin() + target, this);
}

void Transform::setAsLastSibling() {
    setSiblingIndex(1 << 30);
}

Transform* Transform::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Transform* c : children_) {
        if (c->sceneObject().name() != head) continue;
        if (rest.empty()) return c;
        // A failed branch does not end the search: with two children named A, the path "A/B" tries
        // the second if the first has no B.
        if (Transform* found = c->find(rest)) return found;
    }
    return nullptr;
}

}  // namespace engine
