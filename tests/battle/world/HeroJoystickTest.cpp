/*
 * Checks how stick deflections become hero movement: speed, limits, facing, the Idle and Move
 * clips, and the sideways clamp of one map mode. The first fixture sets deflections straight on
 * `stick`; the second swaps in the on-screen canvas and sends pointer events through the driver
 * and the input queue. The usual path is to set a deflection, let the runner step frames, then
 * read HeroPos() or `manager`. Flags on `manager`, `joystick` and GlabolData are shared with the
 * code under test, so they are set before the stick is pushed.
 */
#include "battle/world/HeroJoystick.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/res/Resources.h"
#include "engine/ui/Input.h"

#include "tests/battle/world/HeroFixture.h"

namespace game::testing {
namespace {

class HeroJoystickTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        hero = &MakeHero();
    }
    // Holds the stick for `seconds`, then lets go.
    void Steer(engine::Vec2 deflection, float seconds) {
        stick->Hold(deflection);
        runner.advance(seconds);
        // Release takes one more step to reach the hero, so callers see it at rest when Steer
        // returns.
        stick->Release();
        runner.step();
    }
    TestHero* hero = nullptr;
};

TEST_F(HeroJoystickTest, FullDeflectionMovesAtTheHerosBoostedSpeed) {
    // 2 x (1 + 2 x 0.05) x (1 + 0.12): speed food level 2, move-speed card level 1.
    hero->spd = 2;
    manager->AbilitySpeedFood = 2;
    GlabolData::MoveSpeedLv = 1;
    stick->Hold({1, 0});
    for (int frame = 0; frame < 60; ++frame) runner.step();  // one second of reports
    EXPECT_NEAR(HeroPos().x, 2.464f, 1e-3f);
    // Speed holds only the food part, 2 x 1.1 = 2.2; the card's 1.12 is applied on top of it,
    // which gives the 2.464 units walked in one second.
    EXPECT_FLOAT_EQ(joystick->Speed, 2.2f);
    EXPECT_EQ(HeroPos().z, -1);
}

TEST_F(HeroJoystickTest, TheHeroStandsWhenItMayNotMoveOrTheStickIsLetGo) {
    manager->MoveSwitch = false;
    Steer({1, 1}, 0.5f);
    EXPECT_EQ(HeroPos(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(hero->skeletonAni->currentAnimation(0), "Idle");

    manager->MoveSwitch = true;
    stick->Hold({0, 1});
    runner.advance(0.2f);
    EXPECT_EQ(hero->skeletonAni->currentAnimation(0), "Move");
    stick->Release();
    runner.step();
    EXPECT_EQ(hero->skeletonAni->currentAnimation(0), "Idle");
}

TEST_F(HeroJoystickTest, MovementStaysInsideTheLimits) {
    hero->spd = 10;
    struct Case {
        const char* name;
        std::function<void()> limit;
        engine::Vec2 push;
        engine::Vec2 expectMin, expectMax;  // where the hero may end, x and y
    };
    // The order of the cases matters. The loop resets limitX and InHexCheck but not the box from
    // SetLimit, which stays in force until the third case calls CancleLimit.
    const std::vector<Case> cases{
        {"boss arena: held on the side, the other axis free",
         [&] {
             joystick->SetLimit({-3, -3}, {3, 3});
         },
         {1, 0.2f},
         {3, 1},
         {3, 3}},
        {"corridor map",
         [&] { joystick->limitX = true; },
         {-1, 0},
         {-HeroJoystick::kCorridorHalfWidth, 0},
         {-HeroJoystick::kCorridorHalfWidth, 0}},
        {"limits lifted", [&] { joystick->CancleLimit(); }, {1, 0}, {9, 0}, {11, 0}},
        {"boss hexagon keeps the hero inside",
         [&] {
             GlabolData::InHexCheck = true;
             GlabolData::MirrorPos = {0, 0, 0};
         },
         {1, 0},
         {2, 0},
         {3.01f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ChangePos({0, 0, -1});
        runner.step();
        joystick->limitX = false;
        GlabolData::InHexCheck = false;
        c.limit();
        // At speed 10 a free push covers about 10 units in this second, hence 9 to 11 once the
        // limits are lifted. In the arena case x stops at 3, while the small y share may end
        // between 1 and 3.
        Steer(c.push, 1);
        const engine::Vec3 p = HeroPos();
        EXPECT_GE(p.x, c.expectMin.x - 1e-4f);
        EXPECT_LE(p.x, c.expectMax.x + 1e-4f);
        EXPECT_GE(p.y, c.expectMin.y - 1e-4f);
        EXPECT_LE(p.y, c.expectMax.y + 1e-4f);
    }
}

TEST_F(HeroJoystickTest, TheHeroFacesTheWayItWalksAndKeepsItOnRelease) {
    Steer({-1, 0}, 0.1f);
    EXPECT_EQ(manager->Dect(), -1);
    EXPECT_LT(manager->heroGO->transform().localScale().x, 0);
    // With no deflection there is no new direction, so half a second at rest must leave the facing
    // at -1.
    runner.advance(0.5f);
    EXPECT_EQ(manager->Dect(), -1);
    Steer({1, 0.5f}, 0.1f);
    EXPECT_EQ(manager->Dect(), 1);

    manager->CanFlipHero = false;
    Steer({-1, 0}, 0.1f);
    EXPECT_EQ(manager->Dect(), 1);
}

TEST_F(HeroJoystickTest, GoldChallengeHoldsTheHeroAndTheCameraSideways) {
    hero->specialMoveMode = GlabolData::kGoldChallengeMap;
    engine::Transform& camera = engine::Camera::main()->transform();
    struct Case {
        float heroX, heroAfter, cameraAfter;
    };
    // The hero is clamped to x between -3 and 3, the camera to 2.5 either side. At 2.7 the hero
    // stays and the camera goes to 2.5; at 3.4 the hero is pulled back to 3 and the camera keeps
    // the x of 0 it was given before the call.
    for (const Case c : {Case{1, 1, 0}, Case{2.7f, 2.7f, 2.5f}, Case{3.4f, 3, 0}, Case{-2.8f, -2.8f, -2.5f},
                         Case{-5, -3, 0}}) {
        SCOPED_TRACE(c.heroX);
        camera.setPosition({0, 0, -10});
        manager->SyncPos({c.heroX, 1, -1});
        hero->OnMove();
        EXPECT_FLOAT_EQ(HeroPos().x, c.heroAfter);
        EXPECT_FLOAT_EQ(camera.position().x, c.cameraAfter);
    }
}

TEST_F(HeroJoystickTest, BossSevenPutsTheHeroWhereItWants) {
    joystick->SetMoverPos({1, 2, -1});
    EXPECT_EQ(HeroPos(), engine::Vec3(1, 2, -1));
}

TEST_F(HeroJoystickTest, StickAngles) {
    // Driven through pointer positions is the widget's own business; here the
    // angle rule on known deflections.
    struct Case {
        engine::Vec2 stick;
        float angle;
    };
    // Zero is straight up and right is -90. Both upper diagonals give -45, and down-left is 225,
    // so the left half is no plain mirror of the right.
    for (const Case c : {Case{{1, 0}, -90}, Case{{1, 1}, -45}, Case{{-1, 1}, -45}, Case{{0, 1}, 0},
                         Case{{1, -1}, -135}, Case{{-1, -1}, 225}, Case{{0, -1}, 180}}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.stick.x, c.stick.y}));
        JoystickWidget& probe = engine::SceneObject::create("Probe").addComponent<JoystickWidget>();
        probe.onPointerDown({0, {0, 0}, {0, 0}, {}});
        probe.onDrag({0, c.stick * probe.radius, {0, 0}, {}});
        // Read while the pointer is still down; Angle2 is the same angle turned by 90, so 0 for a
        // push to the right.
        EXPECT_NEAR(probe.Angle(), c.angle, 0.05f);
        EXPECT_NEAR(probe.Angle2(), c.angle + 90, 0.05f);
        probe.onPointerUp({0, c.stick * probe.radius, {0, 0}, {}});
    }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The real on-screen joystick, steered by a mouse drag as a finger.
class HeroJoystickCanvasTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        // The resource root is global. It is set before the canvas is built, so that assets are
        // looked up in the build folder, and TearDown puts the old one back.
        engine::Resources::setRoot(std::filesystem::path(GAME_BINARY_DIR) / "assets");
        screenWidget = &HeroJoystick::BuildCanvas();
        joystick->JoystickScript = screenWidget;
        joystick->Bind(*screenWidget);
        hero = &MakeHero();
    }
    void TearDown() override {
        HeroFixture::TearDown();
        engine::Resources::setRoot(savedRoot);
    }
    // Initialised when the fixture is constructed, thus before SetUp changes the root.
    const std::filesystem::path savedRoot = engine::Resources::root();
    JoystickWidget* screenWidget = nullptr;
    TestHero* hero = nullptr;
};

TEST_F(HeroJoystickCanvasTest, ADragOnTheScreenSteersTheHero) {
    EXPECT_EQ(hero->finger.get(), screenWidget);
    driver.drag("CanvasJoystick/Joystick", {300, 0}, 30);
    EXPECT_GT(HeroPos().x, 0.5f);
    EXPECT_NEAR(HeroPos().y, 0, 1e-4f);
    EXPECT_EQ(manager->Dect(), 1);
    EXPECT_EQ(joystick->LastAmount(), engine::Vec2(1, 0));  // kept after the release

    const float x = HeroPos().x;
    driver.drag("CanvasJoystick/Joystick", {-100, 200}, 30);
    EXPECT_LT(HeroPos().x, x);
    EXPECT_GT(HeroPos().y, 0.5f);
    EXPECT_EQ(manager->Dect(), -1);
}

TEST_F(HeroJoystickCanvasTest, Capture) {
    const engine::Vec2 start = driver.screenPoint("CanvasJoystick/Joystick");
    // Down and Move go out in separate steps, and no Up follows, so the picture shows the stick
    // deflected.
    engine::Input::queuePointer({engine::PointerEvent::Type::Down, 1, start});
    runner.step();
    engine::Input::queuePointer({engine::PointerEvent::Type::Move, 1, start + engine::Vec2{90, 60}});
    runner.step();
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(driver.capture("/tmp/captures/hero-joystick.png"));
}

}  // namespace
}  // namespace game::testing
