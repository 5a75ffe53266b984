/*
 * Presses, moves and releases a finger on a full-screen joystick area and checks the amounts the
 * stick reports, along with where its base and knob end up. Events are only queued; a
 * runner.step() delivers them, and the stick's callback collects its reports in a shared list.
 */
#include "engine/ui/Joystick.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::PointerEvent;
using engine::SceneObject;
using engine::Vec2;
namespace w = engine::widgets;

class JoystickTest : public enginetest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto& canvas = w::canvas("CanvasJoystick");
        SceneObject& area = w::fullScreen("Area", canvas.transform());
        // Fully transparent, but still a raycast target, so a press anywhere on the area reaches
        // the stick.
        area.addComponent<engine::Image>().setColor({0, 0, 0, 0});
        stick = &area.addComponent<engine::Joystick>();
        SceneObject& base = w::object("Base", area.transform(), {}, {300, 300});
        SceneObject& knob = w::object("Knob", base.transform(), {}, {120, 120});
        stick->setBase(&rt(base));
        stick->setKnob(&rt(knob));
        stick->onExecuted = [this](engine::Joystick&, Vec2 amount) { reports.push_back(amount); };
    }
    void pointer(PointerEvent::Type type, Vec2 at) { engine::Input::queuePointer({type, 3, at}); }

    engine::Joystick* stick = nullptr;
    std::vector<Vec2> reports;
};

TEST_F(JoystickTest, ReportsTheDeflectionEveryFrameWhileHeldAndZeroOnRelease) {
    const Vec2 press{300, 400};
    pointer(PointerEvent::Type::Down, press);
    runner.step();
    EXPECT_TRUE(stick->executing());
    // Screen points count from the bottom-left corner and anchored positions from the centre, so
    // the press at (300, 400) becomes (-240, -560).
    EXPECT_EQ(rt(*stick->base()).anchoredPosition(), (Vec2{300 - 540, 400 - 960}))
        << "the base jumps to the press";
    EXPECT_EQ(reports.back(), (Vec2{})) << "no deflection yet";

    pointer(PointerEvent::Type::Move, press + Vec2{75, 0});
    runner.step();
    // The base is 300 wide, which makes full deflection 150; 75 of that gives 0.5.
    EXPECT_EQ(reports.back(), (Vec2{0.5f, 0}));
    EXPECT_EQ(rt(*stick->knob()).anchoredPosition(), (Vec2{75, 0}));
    const std::size_t before = reports.size();
    runner.step();
    runner.step();
    EXPECT_EQ(reports.size(), before + 2) << "held still, it still reports each frame";

    pointer(PointerEvent::Type::Move, press + Vec2{0, 600});
    runner.step();
    EXPECT_EQ(reports.back(), (Vec2{0, 1})) << "clamped to full deflection";
    // 10 of 150 is about 0.07, small enough to be reported as zero.
    pointer(PointerEvent::Type::Move, press + Vec2{10, 0});
    runner.step();
    EXPECT_EQ(reports.back(), (Vec2{})) << "inside the dead zone";

    pointer(PointerEvent::Type::Move, press + Vec2{-150, 0});
    pointer(PointerEvent::Type::Up, press + Vec2{-150, 0});
    // Cleared after queuing but before the step, so the list holds only what the release frame and
    // the quiet frame after it report.
    reports.clear();
    runner.step();
    runner.step();
    EXPECT_EQ(reports, (std::vector<Vec2>{{}})) << "one zero report on release, then quiet";
    EXPECT_FALSE(stick->executing());
    // The last move, 150 to the left, is kept after the release even though the report itself was
    // zero.
    EXPECT_EQ(stick->lastAmount(), (Vec2{-1, 0}));
    EXPECT_EQ(rt(*stick->knob()).anchoredPosition(), (Vec2{}));
}

TEST_F(JoystickTest, HidingTheStickWhileHeldReleasesIt) {
    pointer(PointerEvent::Type::Down, {300, 400});
    pointer(PointerEvent::Type::Move, {400, 400});
    runner.step();
    stick->sceneObject().setActive(false);
    // No frame is run after hiding, so the zero has to be sent from within setActive. The stick
    // was deflected by 100 of 150 before, so this zero is not left over from the press.
    EXPECT_EQ(reports.back(), (Vec2{}));
    EXPECT_FALSE(stick->executing());
}

}  // namespace
