#pragma once
// A scrolling view: the content (a child of the viewport, unscaled) moves
// under the pointer, flies on with inertia, and springs back when pulled past
// its ends. Runs on unscaled time, so lists scroll under a paused fight.
// Normalised positions: 0 is the left or bottom end, 1 the right or top end.

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Signal.h"

namespace engine {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour, public DragHandler {
public:
    ScrollRect() = default;

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* content) { content_ = content; }
    // The own rectangle when none is set.
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport) { viewport_ = viewport; }

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    // Velocity kept after one second.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float value);

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 velocity) { velocity_ = velocity; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Signal<Vec2>& onValueChanged() { return onValueChanged_; }

    // Binds a vertical scrollbar (nullptr unbinds): setting its value moves
    // the view, and the view keeps its value and handle size up to date.
    void setVerticalScrollbar(Scrollbar* scrollbar);
    Scrollbar* verticalScrollbar() const { return verticalBar_.get(); }

    // One step of inertia and springing back (lateUpdate runs it).
    void advance(float seconds);

    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onEndDrag(const PointerEventData& event) override;

protected:
    void lateUpdate() override;
    void onDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    Bounds viewBounds() const;
    Bounds contentBounds(Vec2 shift) const;
    // How far the content, moved by delta, must go back to be in bounds.
    Vec2 calculateOffset(Vec2 delta) const;
    Vec2 localPointer(Vec2 screen) const;
    void setContentPosition(Vec2 position);
    Vec2 contentPosition() const;
    void updateScrollbar();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 previousPosition_;
    bool hasPrevious_ = false;
    Signal<Vec2> onValueChanged_;
    Ref<Scrollbar> verticalBar_;
    std::uint64_t barListener_ = 0;
    bool movingFromBar_ = false;
};

// Spring motion toward a target (the elastic return of scroll views).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
// How far a view moves when pulled `overStretch` past its end.
float rubberDelta(float overStretch, float viewSize);

}  // namespace engine
