/*
 * Moves a content rectangle inside a viewport by drag, inertia, elastic return or normalised
 * position. onDrag() places the content directly from the pointer; lateUpdate() then calls
 * advance(), which glides or springs when no drag is on, samples velocity when one is, and reports
 * movement, before the scrollbar is brought up to date. Limits come from two boxes in viewport
 * units, viewBounds() and contentBounds(), which calculateOffset() compares to find the correction
 * back to the edge. previousPosition_ links one step to the next, for both velocity and change
 * reports.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {
namespace {

constexpr float kStopSpeed = 1;        // units per second
constexpr float kVelocityFollow = 10;  // how fast drag velocity tracks the pointer
constexpr float kRubberStiffness = 0.55f;

}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // Close to exp(-x), the decay of a critically damped spring, and between 0 and 1 for positive
    // x, so a long frame cannot make it diverge. With smoothTime 0.1 and a 0.016 s step, x is 0.32
    // and decay about 0.73.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

float rubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly and stays below viewSize: in a 100 unit view, a pull of 100 gives (1
    // - 1 / 1.55) * 100, about 35.5.
    const float magnitude = (1 - 1 / (std::abs(overStretch) * kRubberStiffness / viewSize + 1)) * viewSize;
    return overStretch < 0 ? -magnitude : magnitude;
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    const RectTransform* v = viewport();
    if (!v) return {};
    const Rect r = v->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::contentBounds(Vec2 shift) const {
    const RectTransform* c = content_.get();
    if (!c) return {};
    const Rect r = c->rect();
    const Vec3 p = c->localPosition();
    const Vec3 s = c->localScale();
    Bounds b{{p.x + r.x * s.x + shift.x, p.y + r.y * s.y + shift.y},
             {p.x + (r.x + r.width) * s.x + shift.x, p.y + (r.y + r.height) * s.y + shift.y}};
    // Content smaller than the view is treated as view-sized, around its pivot.
    const Bounds view = viewBounds();
    const Vec2 pivot = c->pivot();
    const Vec2 excess{(view.max.x - view.min.x) - (b.max.x - b.min.x),
                      (view.max.y - view.min.y) - (b.max.y - b.min.y)};
    if (excess.x > 0) {
        b.min.x -= excess.x * pivot.x;
        b.max.x += excess.x * (1 - pivot.x);
    }
    // The pivot decides where small content rests: 60 high in a 100 high view with pivot y 1 gets
    // the missing 40 added below, so its top lines up with the view's top.
    if (excess.y > 0) {
        b.min.y -= excess.y * pivot.y;
        b.max.y += excess.y * (1 - pivot.y);
    }
    return b;
}

Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    if (movementType == MovementType::Unrestricted) return {};
    const Bounds view = viewBounds();
    const Bounds b = contentBounds(delta);
    Vec2 offset;
    // The padded box is at least as large as the view, so at most one end per axis can lie inside
    // the view. A content left edge at 5 against a view edge at 0 gives -5.
    if (horizontal) {
        if (b.min.x > view.min.x)
            offset.x = view.min.x - b.min.x;
        else if (b.max.x < view.max.x)
            offset.x = view.max.x - b.max.x;
    }
    if (vertical) {
        if (b.max.y < view.max.y)
            offset.y = view.max.y - b.max.y;
        else if (b.min.y > view.min.y)
            offset.y = view.min.y - b.min.y;
    }
    return offset;
}

Vec2 ScrollRect::contentPosition() const {
    const RectTransform* c = content_.get();
    return c ? c->anchoredPosition() : Vec2{};
}

void ScrollRect::setContentPosition(Vec2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition().x;
    if (!vertical) position.y = c->anchoredPosition().y;
    if (position != c->anchoredPosition()) c->setAnchoredPosition(position);
}

Vec2 ScrollRect::normalizedPosition() const {
    const Bounds view = viewBounds();
    const Bounds b = contentBounds({});
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        // With a view of 100 from 0 and content of 300 from -50, 200 is hidden and the result is
        // 50 / 200 = 0.25. Content pulled past an end gives values outside 0 to 1.
        const float hidden = contentSize - viewSize;
        return hidden <= 0 ? 0.0f : (viewMin - contentMin) / hidden;
    };
    return {axis(view.min.x, view.max.x - view.min.x, b.min.x, b.max.x - b.min.x),
            axis(view.min.y, view.max.y - view.min.y, b.min.y, b.max.y - b.min.y)};
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Bounds view = viewBounds();
    const Bounds b = contentBounds({});
    Vec2 target = c->anchoredPosition();
    const float hiddenX = (b.max.x - b.min.x) - (view.max.x - view.min.x);
    const float hiddenY = (b.max.y - b.min.y) - (view.max.y - view.min.y);
    // The inverse of normalizedPosition(): find where the content's lower edge belongs, then shift
    // by the difference from where it is.
    target.x += (view.min.x - position.x * std::max(0.0f, hiddenX)) - b.min.x;
    target.y += (view.min.y - position.y * std::max(0.0f, hiddenY)) - b.min.y;
    // Setting a position works on either axis, scrollable by drag or not.
    if (target != c->anchoredPosition()) c->setAnchoredPosition(target);
    velocity_ = {};
    // Keeps advance() from taking this jump for drag velocity or reporting it as a change.
    previousPosition_ = contentPosition();
}

void ScrollRect::setHorizontalNormalizedPosition(float value) {
    setNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::setVerticalNormalizedPosition(float value) {
    setNormalizedPosition({normalizedPosition().x, value});
}

Vec2 ScrollRect::localPointer(Vec2 screen) const {
    const RectTransform* v = viewport();
    if (!v) return screen;
    const Vec3 local = v->inverseTransformPoint({screen.x, screen.y, 0});
    return {local.x, local.y};
}

void ScrollRect::onBeginDrag(const PointerEventData& event) {
    if (!isActiveAndEnabled() || !content_) return;
    velocity_ = {};
    dragging_ = true;
    // From where the finger landed, so the content stays under it.
    pointerStart_ = localPointer(event.pressPosition);
    contentStart_ = contentPosition();
}

void ScrollRect::onDrag(const PointerEventData& event) {
    if (!dragging_ || !isActiveAndEnabled() || !content_) return;
    const Vec2 delta = (localPointer(event.position) - pointerStart_) * scrollSensitivity;
    Vec2 position = contentStart_ + delta;
    // contentBounds() starts from the present position, so the candidate is passed as a shift from
    // there.
    const Vec2 offset = calculateOffset(position - contentPosition());
    // First to the edge, then for elastic views part of the pull is given back: 100 past the end
    // of a 100 unit view shows as about 35.5.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds view = viewBounds();
        if (offset.x != 0) position.x -= rubberDelta(offset.x, view.max.x - view.min.x);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, view.max.y - view.min.y);
    }
    setContentPosition(position);
}

void ScrollRect::onEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::advance(float dt) {
    if (!content_ || dt <= 0) return;
    const Vec2 offset = calculateOffset({});
    Vec2 position = contentPosition();
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        float* pos[2] = {&position.x, &position.y};
        float* vel[2] = {&velocity_.x, &velocity_.y};
        const float off[2] = {offset.x, offset.y};
        for (int axis = 0; axis < 2; ++axis) {
            // The axes choose separately. The glide scales velocity by decelerationRate to the
            // power dt, which makes the slowdown independent of frame length: at 0.135, 100 units
            // per second become 13.5 after one second, however that second is divided.
            if (movementType == MovementType::Elastic && off[axis] != 0) {
                *pos[axis] = smoothDamp(*pos[axis], *pos[axis] + off[axis], *vel[axis], elasticity, dt);
                if (std::abs(*vel[axis]) < kStopSpeed) *vel[axis] = 0;
            } else if (inertia) {
                *vel[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(*vel[axis]) < kStopSpeed) *vel[axis] = 0;
                *pos[axis] += *vel[axis] * dt;
            } else {
                *vel[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += calculateOffset(position - contentPosition());
        setContentPosition(position);
    }
    if (dragging_ && inertia && hasPrevious_) {
        const Vec2 now = contentPosition();
        const Vec2 fresh = (now - previousPosition_) / dt;
        // Blends toward the latest speed, 16% for a 0.016 s step and fully from 0.1 s on, so one
        // uneven short frame does not decide the throw.
        velocity_ = Vec2::lerp(velocity_, fresh, std::min(1.0f, dt * kVelocityFollow));
    }
    const Vec2 now = contentPosition();
    if (hasPrevious_ && now != previousPosition_) onValueChanged_.invoke(normalizedPosition());
    previousPosition_ = now;
    hasPrevious_ = true;
}

void ScrollRect::setVerticalScrollbar(Scrollbar* scrollbar) {
    // Otherwise the old bar would go on moving this view.
    if (Scrollbar* old = verticalBar_.get()) old->onValueChanged().removeListener(barListener_);
    verticalBar_ = scrollbar;
    if (!scrollbar) return;
    barListener_ = scrollbar->onValueChanged().addListener([view = Ref<ScrollRect>(this)](float value) {
        if (!view) return;
        // updateScrollbar() does nothing while this is set, so a move begun by the bar is not
        // written back to it.
        view->movingFromBar_ = true;
        view->setVerticalNormalizedPosition(value);
        view->movingFromBar_ = false;
    });
    updateScrollbar();
}

void ScrollRect::updateScrollbar() {
    Scrollbar* bar = verticalBar_.get();
    if (!bar || movingFromBar_ || !content_) return;
    const Bounds view = viewBounds();
    const Bounds content = contentBounds({});
    const float contentHeight = content.max.y - content.min.y;
    const float viewHeight = view.max.y - view.min.y;
    bar->setSize(contentHeight > 0 ? std::min(1.0f, viewHeight / contentHeight) : 1.0f);
    // setValue() would call the bound listener, whose jump clears the velocity and would stop a
    // glide.
    bar->setValueWithoutNotify(verticalNormalizedPosition());
}

void ScrollRect::lateUpdate() {
    advance(Time::unscaledDeltaTime());
    updateScrollbar();
}

}  // namespace engine
