#pragma once
// Steers the hero with the on-screen joystick. Every report of the stick moves
// the hero's entity by the stick's deflection at the hero's speed, held inside
// the current limits (the corridor of a corridor map, the boss arena, or boss
// 7's hexagon), turns the hero's picture to face the way it walks and tells
// the hero whether it moves or stands. Lives on the main camera.

#include <functional>

#include "battle/services/IHeroJoystick.h"
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class SceneObject;
}

namespace game {

// The stick angles the heroes aim by, of a stick's current deflection, in
// degrees: leftward directions of the upper half mirrored onto rightward
// ones: right -90, up 0, up-left or up-right about -45, down about 180.
float StickAngle(const engine::Joystick& stick);
inline float StickAngle2(const engine::Joystick& stick) {
    return StickAngle(stick) + 90;
}

// The touch joystick of the joystick canvas (a mouse drag in the window is a
// finger), with the two stick angles.
class JoystickWidget : public engine::Joystick {
public:
    float Angle() const { return StickAngle(*this); }
    float Angle2() const { return StickAngle2(*this); }
};

class HeroJoystick : public engine::Behaviour, public IHeroJoystick {
public:
    static constexpr float kCorridorHalfWidth = 2.7f;
    // The corners of a rectangle that holds nothing back.
    static constexpr engine::Vec2 kNoLimitLeftDown{-1'000'000'000.0f, -100'000'000.0f};
    static constexpr engine::Vec2 kNoLimitRightUp{1'000'000'000.0f, 100'000'000.0f};
    // Side length of boss 7's hexagon.
    static constexpr float kHexSide = 3;

    // Name of the joystick's canvas, where the hero finds the widget.
    static constexpr const char* kCanvasName = "CanvasJoystick";

    HeroJoystick();

    // The on-screen joystick of the battle: a canvas over the screen whose
    // lower part takes the finger (or the mouse), with the stick's base and knob.
    static JoystickWidget& BuildCanvas();

    engine::Ref<JoystickWidget> JoystickScript;
    engine::Ref<JoystickWidget> JoystickScript2;  // optional; drives the same movement
    // The stick bound last (the battle HUD's in the battle scene): the heroes
    // aim by it when the scene has no joystick canvas.
    engine::Ref<engine::Joystick> Stick;
    engine::Ref<engine::SceneObject> Mover;  // the hero's object
    engine::Ref<engine::SceneObject> Mover2;
    float Speed = 250;  // recomputed on every move
    std::function<void()> onMoveAction;
    std::function<void()> onIdleAction;
    engine::Vec2 leftDown = {-1'000'000'000.0f, -100'000'000.0f};
    engine::Vec2 rightUp = {100'000'000.0f, 100'000'000.0f};

    // Hooks a joystick to this behaviour (the scene's two are hooked when it
    // awakes; the battle scene hooks the HUD's).
    void Bind(engine::Joystick& widget);

    void RegisteEvent(std::function<void()> idle, std::function<void()> move);
    void SetMoverPos(engine::Vec3 pos) override;
    void SetLimit(engine::Vec2 leftDownCorner, engine::Vec2 rightUpCorner) override;
    void CancleLimit() override;
    engine::Vec2 LastAmount() const override;

    // One report of the stick: moves the hero, or tells it that it stands.
    void JoystickExecuted(engine::Joystick& widget, engine::Vec2 amount);

protected:
    void awake() override;

private:
    engine::Vec2 Confine(engine::Vec3 from, engine::Vec2 to) const;
    void Idle();
};

}  // namespace game
