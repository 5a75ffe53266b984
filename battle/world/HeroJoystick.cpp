/*
 * Turns stick reports into hero movement. Bind hooks a widget's callback to JoystickExecuted,
 * which works out the step from the hero's speed and the frame time, has Confine limit it and
 * hands the result to HeroManager. It then flips the picture and calls the move callback, or the
 * idle callback if the hero cannot or does not move. The code also builds the joystick canvas and
 * computes the aiming angle from a stick's deflection.
 */
#include "battle/world/HeroJoystick.h"

#include <algorithm>
#include <cmath>

#include "battle/world/HeroBase.h"
#include "battle/world/HeroManager.h"
#include "core/common/VaskAlgo.h"
#include "core/state/GlabolData.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"

namespace game {
namespace {

// Below this squared length the stick counts as released.
constexpr float kNoDeflection = 0.0000000001f;
// The angle's own value of pi, so the heroes aim as they always have.
constexpr float kAnglePi = 3.1415f;
constexpr float kSpeedFoodStep = 0.05f;  // per level of the speed gear skill
constexpr float kMoveSpeedStep = 0.12f;  // per level of the move-speed card
constexpr float kDefaultHeroZ = -1;

// Layout of the joystick canvas, in canvas units (1080 x 1920).
constexpr int kCanvasSortingOrder = 10;
// Centred 480 below the middle and 960 high, the touch area covers the lower half of the 1920
// canvas.
constexpr engine::Vec2 kTouchAreaPosition{0, -480};
constexpr engine::Vec2 kTouchAreaSize{1080, 960};
constexpr engine::Vec2 kBaseSize{300, 300};
constexpr engine::Vec2 kKnobSize{120, 120};
constexpr engine::Color kTouchAreaColor{0, 0, 0, 0};
constexpr engine::Color kBaseColor{1, 1, 1, 0.5f};
constexpr engine::Color kKnobColor{1, 1, 1, 0.85f};
constexpr const char* kBaseSprite = "Sprite/joystick_base";
constexpr const char* kKnobSprite = "Sprite/joystick_knob";
constexpr float kStickRadius = 150;

// The cast is unchecked, so pass only objects whose transform is a RectTransform, such as the
// widgets built below.
engine::RectTransform& RectOf(engine::SceneObject& object) {
    return static_cast<engine::RectTransform&>(object.transform());
}

}  // namespace

// Up-left is 135 degrees, folded to 45 and returned as -45, the same as up-right. Down-left is
// -135, becomes 315 and returns 225, the same direction as the -135 of down-right. The shortened
// pi puts straight up slightly over 90, so it is folded too and ends just below 0.
float StickAngle(const engine::Joystick& stick) {
    const engine::Vec2 d = stick.currentAmount().normalized();
    float a = std::atan2(d.y, d.x) * 180 / kAnglePi;
    if (a > 90) a = 180 - a;
    if (a < -90) a = 180 - a;
    return a - 90;
}

JoystickWidget& HeroJoystick::BuildCanvas() {
    namespace w = engine::widgets;
    engine::Canvas& canvas = w::canvas(kCanvasName, kCanvasSortingOrder);
    engine::Image& area =
        w::image("Joystick", canvas.transform(), kTouchAreaPosition, kTouchAreaSize, kTouchAreaColor);
    auto& widget = area.sceneObject().addComponent<JoystickWidget>();
    // Half the width of the base picture, so the radius matches its edge.
    widget.radius = kStickRadius;
    engine::Image& base = w::image("Base", area.transform(), {}, kBaseSize, kBaseColor, kBaseSprite);
    // Base and knob take no touches, which leaves them to the transparent area that carries the
    // widget.
    base.setRaycastTarget(false);
    engine::Image& knob = w::image("Knob", base.transform(), {}, kKnobSize, kKnobColor, kKnobSprite);
    knob.setRaycastTarget(false);
    widget.setBase(&RectOf(base.sceneObject()));
    widget.setKnob(&RectOf(knob.sceneObject()));
    return widget;
}

HeroJoystick::HeroJoystick() {
    xVal = kCorridorHalfWidth;
}

// The second widget is bound after the first, so Stick refers to the second when both are set.
void HeroJoystick::awake() {
    IHeroJoystick::SetInstance(this);
    if (JoystickWidget* widget = JoystickScript.get()) Bind(*widget);
    if (JoystickWidget* widget = JoystickScript2.get()) Bind(*widget);
}

// Points Stick at the newest widget, but widgets bound earlier keep their callback and go on
// moving the hero. The callback holds a Ref because a widget may outlive this behaviour.
void HeroJoystick::Bind(engine::Joystick& widget) {
    Stick = &widget;
    engine::Ref<HeroJoystick> self(this);
    widget.onExecuted = [self](engine::Joystick& stick, engine::Vec2 amount) {
        if (HeroJoystick* joystick = self.get()) joystick->JoystickExecuted(stick, amount);
    };
}

void HeroJoystick::RegisteEvent(std::function<void()> idle, std::function<void()> move) {
    onIdleAction = std::move(idle);
    onMoveAction = std::move(move);
}

void HeroJoystick::SetMoverPos(engine::Vec3 pos) {
    if (engine::SceneObject* mover = Mover.get()) mover->transform().setPosition(pos);
}

void HeroJoystick::SetLimit(engine::Vec2 leftDownCorner, engine::Vec2 rightUpCorner) {
    leftDown = leftDownCorner;
    rightUp = rightUpCorner;
}

// Lifts only the rectangle; the corridor limit and the hexagon check in Confine stay as they are.
void HeroJoystick::CancleLimit() {
    leftDown = kNoLimitLeftDown;
    rightUp = kNoLimitRightUp;
}

// Reads the first widget only, and gives a zero vector when there is none.
engine::Vec2 HeroJoystick::LastAmount() const {
    const JoystickWidget* widget = JoystickScript.get();
    return widget ? widget->lastAmount() : engine::Vec2{};
}

void HeroJoystick::Idle() {
    if (onIdleAction) onIdleAction();
}

void HeroJoystick::JoystickExecuted(engine::Joystick&, engine::Vec2 amount) {
    HeroManager* heroManager = HeroManager::Instance();
    HeroBase* hero = heroManager ? heroManager->HeroBaseProxy() : nullptr;
    engine::SceneObject* mover = Mover.get();
    // A switched-off, missing or unmoved part counts as standing, so the idle callback still runs.
    if (!heroManager || !heroManager->MoveSwitch || amount.sqrLength() < kNoDeflection || !hero || !mover) {
        Idle();
        return;
    }

    const engine::Vec3 from = mover->transform().position();
    const float baseSpeed = hero->Speed();
    // With speed 5, two food levels give 5.5 and one move-speed card level makes the step 6.16 per
    // second. A half-deflected stick moves at half of that.
    Speed = baseSpeed + baseSpeed * static_cast<float>(heroManager->AbilitySpeedFood) * kSpeedFoodStep;
    const float step = Speed * (1 + kMoveSpeedStep * static_cast<float>(GlabolData::MoveSpeedLv));
    const float dt = engine::Time::deltaTime();
    const engine::Vec2 to = Confine(from, {from.x + amount.x * step * dt, from.y + amount.y * step * dt});

    const float z = GlabolData::OverrideZ != 0 ? GlabolData::OverrideZ : kDefaultHeroZ;
    heroManager->ChangePos({to.x, to.y, z});

    if (heroManager->CanFlipHero) {
        engine::Transform& transform = mover->transform();
        engine::Vec3 scale = transform.localScale();
        // The sign is set on the absolute value; negating the scale itself would flip the picture
        // back on the next leftward report. With no sideways deflection the hero faces right.
        scale.x = amount.x < 0 ? -std::fabs(scale.x) : std::fabs(scale.x);
        transform.setLocalScale(scale);
    }
    if (onMoveAction) onMoveAction();
}

engine::Vec2 HeroJoystick::Confine(engine::Vec3 from, engine::Vec2 to) const {
    // In the hexagon a step that would leave it is refused whole, so the hero stops at the edge
    // instead of sliding along it. The rectangle and corridor limits are not applied here.
    if (GlabolData::InHexCheck) {
        const bool inside = VaskAlgo::HitHex(GlabolData::MirrorPos, {to.x, to.y, 0}, kHexSide);
        return inside ? to : from.xy();
    }
    to.x = std::min(std::max(to.x, leftDown.x), rightUp.x);
    to.y = std::min(std::max(to.y, leftDown.y), rightUp.y);
    // The corridor narrows the rectangle further: with xVal at 2.7, an x of 3.1 becomes 2.7.
    if (limitX) to.x = std::min(std::max(to.x, -xVal), xVal);
    return to;
}

}  // namespace game
