#pragma once
// The transform of a widget: a rectangle placed relative to its parent's
// rectangle by anchors (fractions of the parent's size), a pivot (the point of
// its own rectangle that the position refers to), an anchored position (pivot
// offset from the anchor point) and a size delta (size beyond the anchor span).
//
// The local position that Transform keeps always equals the anchor point plus
// the anchored position, so moves through either API agree; when the parent's
// rectangle changes, children keep their anchored positions.

#include <array>

#include "engine/base/Math.h"
#include "engine/scene/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    RectTransform() = default;

    std::unique_ptr<Transform> cloneTransform() const override;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 anchor);
    void setAnchorMax(Vec2 anchor);
    void setAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot);

    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 position);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 size);

    // Stretches over the whole parent with the given insets (0: flush).
    void stretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in local units, relative to the pivot.
    Rect rect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
    Vec2 size() const { return size_; }
    // Sets the size delta so that the rectangle gets this size.
    void setSize(Vec2 size);

    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners() const;
    RectTransform* parentRect() const;

    void setLocalPosition(Vec3 position) override;
    void setPosition(Vec3 worldPosition) override;

protected:
    void onParentChanged() override;

private:
    // Recomputes the size and anchor point from the parent, places the local
    // position, then lets the children follow.
    void refresh();
    void refreshChildren();
    void computeAnchoring();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    Vec2 size_{100, 100};
    Vec2 anchorPoint_{};  // in the parent's local units
};

}  // namespace engine
