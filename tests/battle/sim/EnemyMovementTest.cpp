/*
 * Drives enemies through whole simulation steps and reads back their position, effect state and
 * sprite. Each test builds its own BattleSim, writes the starting components, steps it with a
 * chosen time and fetches the components again for the checks. Movement is set by MoveForward or
 * MoveDiagonalComponent, while EnemyFxComponent carries the slowdown, knock-back, cooldown and hit
 * flash. Steps are kept long or few where a single update's effect has to be told apart from the
 * next one's.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/battle/sim/BattleSim.h"

using namespace game;
using namespace game::testing;

namespace {

// Dividing a zero-length direction by its length gives NaN or infinity, so the tests with an enemy
// standing on the hero use this to show that no such value reached the position.
bool Finite(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

TEST(EnemyMovementTest, ChasersWalkTowardTheHeroSlowerNearItAndHalfSpeedWhenSlowed) {
    const struct {
        const char* name;
        engine::Vec3 from;
        bool slowed;
        // The third value is 2 / sqrt(2*2 + 2*2) = 0.7071: it fits a direction whose length also
        // counts a depth gap of 2, so the planar share shrinks as the enemy gets close. From 1000
        // away that share is practically 1.
        float expectedStep;  // planar distance after one second
    } cases[] = {
        {"far away: about 1 unit per second", {-1000, 0, 1}, false, 1.0f},
        {"slowed: half", {-1000, 0, 1}, true, 0.5f},
        {"at planar distance 2: 1/sqrt(2) of it", {-2, 0, 1}, false, 0.70710678f},
        {"on the hero: nowhere in the plane", {0, 0, 1}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSim sim;
        const Entity enemy = sim.Enemy(c.from, 100);
        sim.world.add(enemy, MoveForward{20, false});
        // One step of a second: the length is taken at the start.
        sim.Fx(enemy).isSlowdowning = c.slowed;
        sim.Step(1);
        EXPECT_NEAR(engine::Vec2::distance(c.from.xy(), sim.Pos(enemy).xy()), c.expectedStep, 1e-3f);
        // Depth stays exactly as it was, whatever part of the direction points along z.
        EXPECT_EQ(sim.Pos(enemy).z, 1);
        EXPECT_FALSE(sim.Fx(enemy).isSlowdowning);  // lasts one step
        EXPECT_TRUE(Finite(sim.Pos(enemy)));
    }
}

// The timer runs out in the fourth step, and that step neither pushes nor walks. Walking toward
// the hero resumes one step later.
TEST(EnemyMovementTest, AKnockBackPushesForAFifthOfASecondAndItsLastFrameIsStill) {
    BattleSim sim;
    const Entity enemy = sim.Enemy({-50, 0, 1}, 100);
    sim.world.add(enemy, MoveForward{20, false});
    EnemyFxComponent& fx = sim.Fx(enemy);
    fx.isRepeling = true;
    fx.repelDire = {-1, 0, 0};
    fx.repelPower = 0;  // counts as 1: 0.2 units per second

    sim.Steps(4, 0.05f);  // 0.05, 0.10, 0.15 push; 0.20 ends still
    // Three pushing steps of 0.05 s at 0.2 units per second: 0.15 * 0.2 = 0.03 to the left.
    EXPECT_NEAR(sim.Pos(enemy).x, -50 - 0.03f, 1e-5f);
    EXPECT_FALSE(sim.Fx(enemy).isRepeling);
    EXPECT_EQ(sim.Fx(enemy).repelTime, 0);
    sim.Step(0.05f);  // walking again, toward the hero
    EXPECT_GT(sim.Pos(enemy).x, -50 - 0.03f);
}

// The first step stores a direction in dire and later steps reuse it, so moving the hero between
// the two steps must not bend the path.
TEST(EnemyMovementTest, ChargersKeepTheirFirstDirection) {
    BattleSim sim;
    const Entity charger = sim.Enemy({0, -10, 1}, 100);
    sim.world.add(charger, MoveDiagonalComponent{20, false, {}});
    const Entity onHero = sim.Enemy({0, 0, 1}, 100);
    sim.world.add(onHero, MoveDiagonalComponent{20, false, {}});
    sim.Step(1);
    EXPECT_NEAR(sim.Pos(charger).y, -9, 1e-5f);
    sim.heroManager.pos = {100, -9, -1};  // the hero moves aside: the charger does not turn
    sim.Step(1);
    EXPECT_NEAR(sim.Pos(charger).x, 0, 1e-6f);
    EXPECT_NEAR(sim.Pos(charger).y, -8, 1e-5f);
    // The hero has been far away for a whole step by now, yet dire is still zero: a charger that
    // started on the hero keeps even that empty direction and is not aimed again.
    EXPECT_EQ(sim.world.get<MoveDiagonalComponent>(onHero).dire, (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(Finite(sim.Pos(onHero)));
}

// Only a hero strictly to the right gives 1; equal x counts as left. The starting flip of 7 is a
// value facing does not produce, so reading 7 afterwards proves the sprite was left alone.
TEST(EnemyMovementTest, SpritesFaceTheHero) {
    const struct {
        const char* name;
        float heroX;
        int frameCount;
        bool ignore;
        int flip;
    } cases[] = {
        {"hero to the right", 1, 4, false, 1}, {"hero to the left", -1, 4, false, -1},
        {"level with it", 0, 4, false, -1},    {"still image", 1, 1, false, 7},
        {"ignores the hero", 1, 4, true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSim sim;
        sim.heroManager.pos = {c.heroX, 5, -1};
        const Entity enemy = sim.Enemy({0, 0, 1}, 100);
        auto& sprite = sim.world.get<SpriteSheetAnimation_Data>(enemy);
        sprite.frameCount = c.frameCount;
        sprite.ignoreFacePlayer = c.ignore;
        sprite.flip = 7;
        sim.Step();
        EXPECT_EQ(sim.world.get<SpriteSheetAnimation_Data>(enemy).flip, c.flip);
    }
}

TEST(EnemyMovementTest, TheCooldownCountsDownToExactlyZero) {
    BattleSim sim;
    const Entity enemy = sim.Enemy({5, 5, 1}, 100);
    sim.Fx(enemy).recoverTime = 0.2f;
    sim.Step(0.15f);
    EXPECT_NEAR(sim.Fx(enemy).recoverTime, 0.05f, 1e-6f);
    // 0.05 s is left and 0.15 s passes: the result is held at 0 rather than going to -0.1, hence
    // the exact comparison.
    sim.Step(0.15f);
    EXPECT_EQ(sim.Fx(enemy).recoverTime, 0);
}

// Red climbs from 1 to 10, drops to 5, then to 1, one unit per frame, and firstPart counts the
// phases 0, 1, 2.
TEST(EnemyMovementTest, TheHitFlashRunsItsThreePhasesAndRestores) {
    BattleSim sim;
    const Entity enemy = sim.Enemy({5, 5, 1}, 100);
    EnemyFxComponent& fx = sim.Fx(enemy);
    fx.willFx = true;
    fx.oriSize = 0.75f;
    auto& sprite = sim.world.get<SpriteSheetAnimation_Data>(enemy);
    sprite.color = engine::Color::white();
    sprite.scaleX = sprite.scaleY = 0.75f;

    // With fxSpd 1: 9 frames up to 10, 5 down to 5, 4 down to 1.
    const struct {
        // Frames are counted from the previous checkpoint, not from the start: 8, 9, 13, 14 and 17
        // in total. The phase changes in the same frame that reaches its bound, so red 10 already
        // reads phase 1 and red 5 phase 2.
        int frames, phase;
        float red;
    } checkpoints[] = {{8, 0, 9}, {1, 1, 10}, {4, 1, 6}, {1, 2, 5}, {3, 2, 2}};
    for (const auto& point : checkpoints) {
        sim.Steps(point.frames);
        SCOPED_TRACE(point.red);
        EXPECT_EQ(sim.Fx(enemy).firstPart, point.phase);
        EXPECT_FLOAT_EQ(sim.world.get<SpriteSheetAnimation_Data>(enemy).color.r, point.red);
        EXPECT_TRUE(sim.Fx(enemy).willFx);
    }
    sim.Step();  // red 1: back to the rest look
    EXPECT_FALSE(sim.Fx(enemy).willFx);
    EXPECT_EQ(sim.Fx(enemy).firstPart, 0);
    const auto& rest = sim.world.get<SpriteSheetAnimation_Data>(enemy);
    EXPECT_EQ(rest.color, engine::Color::white());
    EXPECT_EQ(rest.scaleX, 0.75f);
    EXPECT_EQ(rest.scaleY, 0.75f);
}
