#pragma once
// The on-screen touch joystick. A press in its area (the object's raycast
// target) grabs the stick; while held, the deflection (length at most 1, zero
// inside the dead zone) is reported every frame; on release a zero deflection
// is reported once. A floating joystick moves its base to where the press
// landed; the knob follows the deflection.

#include <functional>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class Joystick : public Behaviour, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    Joystick() = default;

    float radius = 150;     // canvas units of full deflection
    float deadZone = 0.1f;  // fraction of the radius
    bool floating = true;

    void setBase(RectTransform* base) { base_ = base; }
    void setKnob(RectTransform* knob) { knob_ = knob; }
    RectTransform* base() const { return base_.get(); }
    RectTransform* knob() const { return knob_.get(); }

    Vec2 currentAmount() const { return current_; }
    Vec2 lastAmount() const { return last_; }
    bool executing() const { return executing_; }

    // Called with (joystick, deflection); the hero controller sets it.
    std::function<void(Joystick&, Vec2)> onExecuted;

    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    bool dragsAtOnce() const override { return true; }

protected:
    void update() override;
    void onDisable() override;

private:
    Vec2 localInBaseParent(Vec2 screen) const;
    void track(Vec2 screen);
    void report(Vec2 amount);

    Ref<RectTransform> base_;
    Ref<RectTransform> knob_;
    Vec2 origin_;
    Vec2 current_;
    Vec2 last_;
    bool executing_ = false;
    int pointer_ = -1;
};

}  // namespace engine
