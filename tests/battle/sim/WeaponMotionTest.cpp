/*
 * Drives weapon entities through the battle simulation frame by frame and checks where they end,
 * which way they face and how wide their hit range is. Tests put entities into the world, let Run
 * step the battle, then read the components back. Tests that loop over a table reset the battle
 * before each row, so that entities of one row do not disturb the next. Expected positions come
 * from speed times time at 60 frames a second, unless Run is given its own frame length.
 */
#include "battle/sim/WeaponStyleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/sim/Components.h"
#include "core/state/GlabolData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/battle/sim/SimFixture.h"

using namespace game;
using namespace game::testing;
using engine::Entity;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

class WeaponMotionTest : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        level = &InstallFake<RecordingLevelManager>("LevelManager");
    }

    // A weapon entity with a visual, as the makers build them.
    Entity Weapon(int kind, Vec3 at, const std::function<void(WeaponComponent&)>& setup = {}) {
        engine::SceneObject& visual = engine::SceneObject::create("Weapon");
        visual.transform().setLocalScale({0, 0, 0});
        const Entity e = world().create();
        WeaponComponent weapon;
        weapon.weaponKind = kind;
        // An empty function would throw when called, so it is skipped. Setup edits the local
        // component before it is added, so the entity enters the world with its test values in
        // place.
        if (setup) setup(weapon);
        world().add(e, Position{at});
        world().add(e, Rotation{});
        world().add(e, weapon);
        world().add(e, EntityGameObjectComponent{&visual, false, 0});
        return e;
    }
    // A fence carries EnemyTag as well as FenceTag, so a search over enemies meets it and has to
    // rule it out by the second tag.
    Entity Enemy(Vec3 at, bool fence = false) {
        const Entity e = world().create();
        world().add(e, Position{at});
        world().add<EnemyTag>(e);
        if (fence) world().add<FenceTag>(e);
        return e;
    }
    Vec3 Where(Entity e) { return world().get<Position>(e).Value; }
    WeaponComponent& Of(Entity e) { return world().get<WeaponComponent>(e); }
    engine::SceneObject& Visual(Entity e) { return *world().get<EntityGameObjectComponent>(e).gameobject; }

    RecordingLevelManager* level = nullptr;
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(WeaponMotionTest, EveryMotionKindMovesAsItsRuleSays) {
    // The hero stands at (0.5, -1, -1).
    const struct {
        const char* what;
        int kind;
        Vec3 start;
        std::function<void(WeaponComponent&)> setup;
        // Goes into GlabolData::MoreAckSpdLv, which widens the orbit: 1.3 radii at level 0, 1.56
        // at level 2.
        int attackSpeedLevel;
        int frames;
        // Position after the last frame. For the spinning throw, the way to the hero is (0, -3,
        // -1), of length sqrt(10); half a second at 2 a second covers 1 of it, so y falls by 3 /
        // sqrt(10) while z ends at -0.5.
        Vec3 expected;
    } cases[] = {
        {"orbit at 1.3 radii on level 0, z 0",
         WeaponStyleSystem::kOrbit,
         {9, 9, 7},
         [](WeaponComponent& w) { w.radius = 1; },
         0,
         1,
         {1.8f, -1, 0}},
        {"orbit at 1.56 radii on level 2",
         WeaponStyleSystem::kOrbit,
         {},
         [](WeaponComponent& w) { w.radius = 1; },
         2,
         1,
         {2.06f, -1, 0}},
        {"orbit turns spd radians a second from angle plus offset",
         WeaponStyleSystem::kOrbit,
         {},
         [](WeaponComponent& w) {
             // Sixty frames are one second, so the angle is kPi / 4 turned plus kPi / 4 of offset,
             // a quarter turn: the weapon sits 1.3 straight above the hero, at y -1 + 1.3 = 0.3.
             w.radius = 1;
             w.spd = kPi / 4;
             w.offset = kPi / 4;
         },
         0,
         60,
         {0.5f, 0.3f, 0}},
        {"homing at 5 a second whatever spd",
         WeaponStyleSystem::kHoming,
         {0, 0, 0},
         [](WeaponComponent& w) { w.spd = 99; },
         0,
         30,
         {2.5f, 0, 0}},
        {"spinning throw toward the hero over three axes, z -0.5",
         WeaponStyleSystem::kSpinningThrow,
         {0.5f, 2, 0},
         [](WeaponComponent& w) { w.spd = 2; },
         0,
         30,
         {0.5f, 2 - 3 / std::sqrt(10.0f), -0.5f}},
        {"drift right at 0.4 spd, z 0",
         WeaponStyleSystem::kDrift,
         {0, 1, 4},
         [](WeaponComponent& w) { w.spd = 1; },
         0,
         60,
         {0.4f, 1, 0}},
        {"fly to a point at 3 a second whatever spd",
         WeaponStyleSystem::kFlyToPoint,
         {0, 0, 0.5f},
         [](WeaponComponent& w) {
             w.spd = 99;
             w.touchOffset = {3, 0};
         },
         0,
         30,
         {1.5f, 0, 0.5f}},
        {"straight along its direction, z -1",
         WeaponStyleSystem::kStraight,
         {1, 1, 0},
         [](WeaponComponent& w) {
             w.spd = 2;
             w.direction = {0, 1, 0};
         },
         0,
         30,
         {1, 2, -1}},
        {"kind 2 stands", 2, {1, 1, 1}, [](WeaponComponent& w) { w.spd = 5; }, 0, 30, {1, 1, 1}},
        {"kind 999 stands", 999, {1, 1, 1}, [](WeaponComponent& w) { w.spd = 5; }, 0, 30, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        battle().Reset();
        GlabolData::MoreAckSpdLv = c.attackSpeedLevel;
        // Each row gets this target, but only the homing row heads for it: 30 frames at 5 a second
        // bring it from x 0 to 2.5.
        const Entity target = Enemy({10, 0, 0});
        const Entity weapon = Weapon(c.kind, c.start, c.setup);
        Of(weapon).target = target;
        Run(c.frames);
        ExpectNear(Where(weapon), c.expected);
        ExpectNear(Visual(weapon).transform().position(), Where(weapon), 1e-5f);
        EXPECT_TRUE(Of(weapon).hasInit);
    }
}

TEST_F(WeaponMotionTest, HomingWeaponStandsAndForgetsItsTargetOnceTheTargetIsGone) {
    const Entity target = Enemy({5, 0, 0});
    const Entity weapon = Weapon(WeaponStyleSystem::kHoming, {0, 0, 0});
    Of(weapon).target = target;
    Run(6);
    const Vec3 reached = Where(weapon);
    EXPECT_NEAR(reached.x, 0.5f, 1e-4f);
    world().destroy(target);
    Run(3);
    // The tolerance of 0 demands that not even a small step is made once the target is gone: the
    // weapon stays where six frames took it.
    ExpectNear(Where(weapon), reached, 0);
    EXPECT_TRUE(Of(weapon).target.isNull());
}

TEST_F(WeaponMotionTest, LightningStrikesTheFirstEnemyInReachThatIsNoFence) {
    // The hero stands at (0.5, -1); reach is 4 in the plane.
    const struct {
        const char* what;
        Vec3 enemy;
        bool fence;
        bool struck;
    } cases[] = {
        {"exactly 4 away", {4.5f, -1, 7}, false, true},
        {"4.01 away", {4.51f, -1, 0}, false, false},
        {"a fence close by", {1, -1, 0}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        battle().Reset();
        Enemy(c.enemy, c.fence);
        const Entity strike = Weapon(WeaponStyleSystem::kLightning, {-9, -9, -9}, [](WeaponComponent& w) {
            w.tempValue = 0.8f;
            w.range = 0.3f;
        });
        Run(1);
        if (c.struck) {
            // The enemy at z 7 is still in reach, as only x and y count: 4.5 - 0.5 is exactly 4.
            // The strike takes its x and y but lands at z 0.
            ExpectNear(Where(strike), {c.enemy.x, c.enemy.y, 0});
            EXPECT_FLOAT_EQ(Of(strike).range, 0.8f);
        } else {
            ExpectNear(Where(strike), {-9, -9, -9});
            EXPECT_FLOAT_EQ(Of(strike).range, 0.3f);  // its start range, for one update
        }
        Run(1);
        // Hit or miss, the range is down to 0 in the second update, so a strike counts for one
        // update.
        EXPECT_FLOAT_EQ(Of(strike).range, 0);
    }
}

TEST_F(WeaponMotionTest, StrikesOfOneUpdateLandApartAndLaterOnesStrikeTheFirstEnemyAgain) {
    const Vec3 a{1, -1, 0};
    const Vec3 b{1.3f, -1, 0};  // more than 0.25 from a
    Enemy(a);
    Enemy(b);
    const Entity first = Weapon(WeaponStyleSystem::kLightning, {});
    const Entity second = Weapon(WeaponStyleSystem::kLightning, {});
    Run(1);
    ExpectNear(Where(first), a);
    ExpectNear(Where(second), b);
    // The place at a is barred only to a second strike of the same update; one made later may land
    // there again.
    const Entity later = Weapon(WeaponStyleSystem::kLightning, {});
    Run(1);
    ExpectNear(Where(later), a);
}

TEST_F(WeaponMotionTest, BounceTurnsAtTheSideWallsOnlyOnMapsThatHaveThem) {
    // The square screen shows x from -5 to 5: x 3 is on screen.
    const struct {
        int mapKind;
        bool turned;
    } cases[] = {{2, true}, {3, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mapKind);
        battle().Reset();
        level->mapKind = c.mapKind;
        // One frame at 4 * 1.5 a second moves it 0.1, from 2.95 to 3.05, just past a side wall at
        // x 3, yet well inside the screen edge at 5. A turn can therefore come only from the wall.
        const Entity weapon = Weapon(WeaponStyleSystem::kBounce, {2.95f, 0, 0}, [](WeaponComponent& w) {
            // Marked as initialised, or the first update would draw a direction of its own over
            // the one set here.
            w.hasInit = true;
            w.spd = 4;
            w.direction = {1, 0, 0};
        });
        Run(1);
        EXPECT_FLOAT_EQ(Of(weapon).direction.x, c.turned ? -1.0f : 1.0f);
    }
}

TEST_F(WeaponMotionTest, BounceAndWanderTurnBackAtTheScreenEdges) {
    const struct {
        const char* what;
        int kind;
        Vec3 start;
        Vec3 direction;
        Vec3 turned;
    } cases[] = {
        {"bounce past the right edge", WeaponStyleSystem::kBounce, {4.99f, 0, 0}, {1, 0, 0}, {-1, 0, 0}},
        {"bounce past the top", WeaponStyleSystem::kBounce, {0, 4.99f, 0}, {0, 1, 0.5f}, {0, -1, 0}},
        {"bounce past the bottom", WeaponStyleSystem::kBounce, {0, -4.99f, 0}, {0, -1, 0}, {0, 1, 0}},
        {"wander past the left edge", WeaponStyleSystem::kWander, {-4.999f, 0, 0}, {-1, 0, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        battle().Reset();
        const Entity weapon = Weapon(c.kind, c.start, [&](WeaponComponent& w) {
            w.hasInit = true;
            // At this speed one frame takes the bounce 6 * 1.5 / 60 = 0.15, from 4.99 to 5.14, so
            // it crosses the edge in its single update.
            w.spd = 6;
            w.direction = c.direction;
        });
        Run(1);
        // Wander jitters its direction by up to 0.15 before it moves.
        ExpectNear(Of(weapon).direction, c.turned, c.kind == WeaponStyleSystem::kWander ? 0.16f : 1e-6f);
    }
}

TEST_F(WeaponMotionTest, BounceMovesAtOneAndAHalfSpdAndFacesTheWayItMoves) {
    const struct {
        Vec3 direction;
        // Angles are counted counter-clockwise from straight up: left is 90 and right is 270. Up
        // reads as 360, not 0.
        float degrees;
    } cases[] = {{{0, 1, 0}, 360}, {{1, 0, 0}, 270}, {{-1, 0, 0}, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        battle().Reset();
        const Entity weapon = Weapon(WeaponStyleSystem::kBounce, {0, 0, 1}, [&](WeaponComponent& w) {
            w.hasInit = true;
            w.spd = 2;
            w.direction = c.direction;
        });
        Run(10);
        // Ten frames at 3 a second give 0.5 along the direction. The start z of 1 is not kept: the
        // expected z is 0.
        ExpectNear(Where(weapon), c.direction * (2 * 1.5f * 10 * kFrame));
        EXPECT_NEAR(Visual(weapon).transform().localEulerAngles().z, c.degrees, 1e-3f);
        const Quaternion expected = Quaternion::aboutZ(c.degrees);
        const Quaternion actual = world().get<Rotation>(weapon).Value;
        // A quaternion and its negative are the same turn, so the absolute value of the dot
        // product is tested. For a turn about z only z and w can differ from 0, which is why two
        // products are enough.
        EXPECT_NEAR(std::abs(actual.z * expected.z + actual.w * expected.w), 1, 1e-5f);
    }
}

TEST_F(WeaponMotionTest, FirstBounceUpdateDrawsAUnitDirection) {
    const Entity weapon =
        Weapon(WeaponStyleSystem::kBounce, {0, 0, 0}, [](WeaponComponent& w) { w.spd = 1; });
    Run(1);
    const Vec3 direction = Of(weapon).direction;
    EXPECT_NEAR(direction.length(), 1, 1e-5f);
    EXPECT_EQ(direction.z, 0);
}

TEST_F(WeaponMotionTest, FlyToPointWeaponEndsInTheUpdateItComesWithinATenthOfItsPoint) {
    // 0.05 a frame: from 0.52 away it is 0.12 away after 8 frames, 0.07 after 9.
    const Entity weapon = Weapon(WeaponStyleSystem::kFlyToPoint, {0, 0, 0}, [](WeaponComponent& w) {
        w.touchOffset = {0.52f, 0};
    });
    Run(8);
    ASSERT_TRUE(world().exists(weapon));
    Run(1);
    EXPECT_FALSE(world().exists(weapon));
}

TEST_F(WeaponMotionTest, TurnableBallGrowsHitsShrinksAndRestsWithOneSoundPerCycle) {
    const Entity ball = Weapon(0, {0, 0, 0});
    world().add(ball, TurnableComponent{});
    // A full cycle at 10 frames a second: start, ~1 s growing, 5 s hitting, ~1 s shrinking, 3 s rest.
    std::vector<int> stateAt;
    std::vector<float> rangeAt;
    // 180 steps of 0.1 s are 18 s: enough for a second cycle to begin after about 10 s, but short
    // of a third start near frame 202.
    for (int frame = 0; frame < 180; ++frame) {
        Run(1, 0.1f);
        stateAt.push_back(world().get<TurnableComponent>(ball).state);
        rangeAt.push_back(Of(ball).range);
    }
    for (std::size_t i = 0; i < stateAt.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(rangeAt[i], stateAt[i] == 2 ? 0.5f : 0.0f);
    }
    // Two cycles began (frames 0 and about 101), each with its sound.
    std::vector<std::size_t> starts;
    for (std::size_t i = 1; i < stateAt.size(); ++i) {
        // A new cycle shows as the step from state 4 back to 0. The first start has no frame
        // before it, so the list holds just the second one, while the sound count below holds
        // both.
        if (stateAt[i - 1] == 4 && stateAt[i] == 0) starts.push_back(i);
    }
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(static_cast<float>(starts[0]), 101, 3);
    EXPECT_EQ(sounds->effects.size(), 2u);
}

TEST_F(WeaponMotionTest, SpinsTurnOrbitAndFlyToPointWeaponsAndMarkedEntitiesOnly) {
    const struct {
        const char* what;
        int kind;
        bool marked;
        bool spins;
    } cases[] = {
        {"orbit", WeaponStyleSystem::kOrbit, false, true},
        {"fly to a point", WeaponStyleSystem::kFlyToPoint, false, true},
        {"bounce", WeaponStyleSystem::kBounce, false, false},
        {"straight with the spin mark", WeaponStyleSystem::kStraight, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        battle().Reset();
        // Without the weapon motion's requirements (no visual link) only the spins touch it.
        const Entity e = world().create();
        WeaponComponent weapon;
        weapon.weaponKind = c.kind;
        world().add(e, weapon);
        world().add(e, Rotation{});
        if (c.marked) world().add<RotComponent>(e);
        Run(1, 0.02f);  // half a radian
        const Quaternion q = world().get<Rotation>(e).Value;
        // Quaternions hold half the angle: 0.5 rad gives sin(0.25) in z and cos(0.25) in w. An
        // entity that does not spin keeps the identity.
        const Quaternion expected =
            c.spins ? Quaternion{0, 0, std::sin(0.25f), std::cos(0.25f)} : Quaternion{};
        EXPECT_NEAR(q.z, expected.z, 1e-5f);
        EXPECT_NEAR(q.w, expected.w, 1e-5f);
    }
}

TEST_F(WeaponMotionTest, AnimatedRangeComesOnAtSpriteFrameTwo) {
    const Entity e = world().create();
    WeaponComponent weapon;
    weapon.weaponKind = 999;
    weapon.tempValue = 0.7f;
    world().add(e, weapon);
    world().add(e, Position{});
    world().add(e, AniFinishComponent{1});
    SpriteSheetAnimation_Data sprite;
    sprite.frameCount = 4;
    sprite.frameTimerCD = 1;
    sprite.firstKey = true;
    world().add(e, sprite);
    // Frame 0, then 1, then 2: the range is set in the update after the animation shows frame 2.
    std::vector<float> ranges;
    for (int i = 0; i < 4; ++i) {
        Run(1, 0.05f);
        ranges.push_back(Of(e).range);
    }
    // Three updates leave the range at 0, and the fourth, which finds frame 2 already shown, takes
    // over tempValue.
    EXPECT_EQ(ranges, (std::vector<float>{0, 0, 0, 0.7f}));
}
