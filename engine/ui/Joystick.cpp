/*
 * Turns one pointer's press, drags and release into a deflection. onPointerDown() claims the
 * pointer and fixes the origin, track() measures later positions from it and moves the knob, and
 * update() reports the value while the stick is held. Release and onDisable() both free the
 * pointer, centre the knob and report zero.
 */
#include "engine/ui/Joystick.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vec2 Joystick::localInBaseParent(Vec2 screen) const {
    const RectTransform* b = base_.get();
    // The base's local position is measured in its parent's space, so the pointer is converted to
    // the same space before origin_ is subtracted.
    const Transform* space = b && b->parent() ? b->parent() : &transform();
    const Vec3 local = space->inverseTransformPoint({screen.x, screen.y, 0});
    return {local.x, local.y};
}

void Joystick::onPointerDown(const PointerEventData& event) {
    if (!isActiveAndEnabled() || executing_) return;
    executing_ = true;
    pointer_ = event.pointerId;
    if (RectTransform* b = base_.get()) {
        if (floating)
            b->setLocalPosition({localInBaseParent(event.position).x, localInBaseParent(event.position).y,
                                 b->localPosition().z});
        const Vec3 p = b->localPosition();
        origin_ = {p.x, p.y};
    } else {
        origin_ = localInBaseParent(event.position);
    }
    track(event.position);
}

void Joystick::onDrag(const PointerEventData& event) {
    if (executing_ && event.pointerId == pointer_) track(event.position);
}

void Joystick::onPointerUp(const PointerEventData& event) {
    if (!executing_ || event.pointerId != pointer_) return;
    executing_ = false;
    pointer_ = -1;
    last_ = current_;
    current_ = {};
    if (RectTransform* k = knob_.get()) k->setAnchoredPosition({});
    if (onExecuted) onExecuted(*this, current_);
}

void Joystick::track(Vec2 screen) {
    // With a radius of 150, a pointer 75 units right of the origin gives (0.5, 0), and one 300
    // units right is cut to (1, 0). The fallback of 1 avoids dividing by zero.
    const float r = radius > 0 ? radius : 1;
    Vec2 amount = (localInBaseParent(screen) - origin_) / r;
    if (amount.length() > 1) amount = amount.normalized();
    if (amount.length() < deadZone) amount = {};
    last_ = current_;
    current_ = amount;
    if (RectTransform* k = knob_.get()) k->setAnchoredPosition(amount * r);
}

void Joystick::report(Vec2 amount) {
    if (onExecuted) onExecuted(*this, amount);
}

void Joystick::update() {
    if (executing_) report(current_);
}

void Joystick::onDisable() {
    if (!executing_) return;
    executing_ = false;
    pointer_ = -1;
    last_ = current_;
    current_ = {};
    if (RectTransform* k = knob_.get()) k->setAnchoredPosition({});
    report(current_);
}

}  // namespace engine
