/*
 * Derives a widget's size and local position from its parent's rectangle and its own anchors,
 * pivot, anchored position and size delta. Changes to the anchors, pivot or size go through
 * refresh(), which solves this rectangle first and then walks down, since children read the
 * parent's finished size. Moves made through the Transform interface run the other way: the local
 * position is taken as given and the anchored position is worked back from it.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

std::unique_ptr<Transform> RectTransform::cloneTransform() const {
    return std::make_unique<RectTransform>(*this);
}

namespace {

constexpr Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

void RectTransform::computeAnchoring() {
    const RectTransform* p = parentRect();
    const Rect pr = p ? p->rect() : Rect{};
    const Vec2 parentSize{pr.width, pr.height};
    const Vec2 parentMin{pr.x, pr.y};
    // Along x, a parent spanning -100 to 100 with anchors 0.25 and 0.75 and a size delta of 10
    // gives a size of 200 * 0.5 + 10 = 110. The anchor edges lie at -50 and 50, and a pivot of 0.5
    // puts the anchor point at 0.
    size_ = mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    const Vec2 low = parentMin + mul(parentSize, anchorMin_);
    const Vec2 high = parentMin + mul(parentSize, anchorMax_);
    anchorPoint_ = low + mul(high - low, pivot_);
}

void RectTransform::refresh() {
    computeAnchoring();
    const Vec3 local = localPosition();
    Transform::setLocalPosition(
        {anchorPoint_.x + anchoredPosition_.x, anchorPoint_.y + anchoredPosition_.y, local.z});
    refreshChildren();
}

void RectTransform::refreshChildren() {
    for (int i = 0; i < childCount(); ++i) {
        if (auto* rt = dynamic_cast<RectTransform*>(child(i))) rt->refresh();
    }
}

void RectTransform::setAnchorMin(Vec2 anchor) {
    if (anchor == anchorMin_) return;
    anchorMin_ = anchor;
    refresh();
}

void RectTransform::setAnchorMax(Vec2 anchor) {
    if (anchor == anchorMax_) return;
    anchorMax_ = anchor;
    refresh();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    // Layout groups set the same values every frame; nothing to redo then.
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    refresh();
}

void RectTransform::setPivot(Vec2 pivot) {
    if (pivot == pivot_) return;
    pivot_ = pivot;
    refresh();
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    const Vec3 local = localPosition();
    const Vec3 placed{anchorPoint_.x + position.x, anchorPoint_.y + position.y, local.z};
    // Neither the size nor the anchor point depends on the anchored position, so the children need
    // no refresh.
    if (placed != local) Transform::setLocalPosition(placed);
}

void RectTransform::setSizeDelta(Vec2 size) {
    if (size == sizeDelta_) return;
    sizeDelta_ = size;
    refresh();
}

void RectTransform::setSize(Vec2 size) {
    const RectTransform* p = parentRect();
    const Rect pr = p ? p->rect() : Rect{};
    // Solves the size formula for the delta: 150 wide in a 200 wide parent with anchors 0 and 1
    // needs -50.
    setSizeDelta(size - mul({pr.width, pr.height}, anchorMax_ - anchorMin_));
}

void RectTransform::stretchToParent(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // Insets of 10 left and 30 right give a delta of -40 and, with pivot 0.5, an anchored x of 5 -
    // 15 = -10.
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // The pivot point sits between the insets.
    anchoredPosition_ = {left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y};
    refresh();
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    return {transformPoint({r.x, r.y, 0}), transformPoint({r.x, r.y + r.height, 0}),
            transformPoint({r.x + r.width, r.y + r.height, 0}), transformPoint({r.x + r.width, r.y, 0})};
}

void RectTransform::setLocalPosition(Vec3 position) {
    Transform::setLocalPosition(position);
    anchoredPosition_ = Vec2{position.x, position.y} - anchorPoint_;
}

void RectTransform::setPosition(Vec3 worldPosition) {
    Transform::setPosition(worldPosition);
    const Vec3 local = localPosition();
    anchoredPosition_ = Vec2{local.x, local.y} - anchorPoint_;
}

void RectTransform::onParentChanged() {
    // The object stays where the parent change put it; its anchored position
    // is read anew against the new parent.
    computeAnchoring();
    const Vec3 local = localPosition();
    anchoredPosition_ = Vec2{local.x, local.y} - anchorPoint_;
    // The new parent may have changed this size through stretched anchors, so the children are
    // placed again.
    refreshChildren();
}

}  // namespace engine
