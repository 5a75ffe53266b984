// The fight runner's finger on a bare battle world: each case plays a few
// seconds in which the threats move as the battle would move them and the
// hero walks where the finger pushes, and checks that nothing came within
// its hitting reach.

#include "tests/battle/runner/FightPilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "battle/sim/Components.h"
#include "engine/ecs/World.h"

namespace game::runner {
namespace {

using engine::Vec2;

// The step Play moves everything by, so speeds stay in units per second. At 1/60 a bullet of speed
// 3 covers 0.05 a frame and a rush of speed 5 about 0.083.
constexpr float kFrame = 1.0f / 60;
constexpr float kHeroSpeed = 2.2f;  // a new hero's walk
constexpr Vec2 kArenaLow{-5.6f, -4}, kArenaHigh{5.6f, 4};
// The 11.2 wide sides take 33 posts at this spacing. The 8 high sides end at y 3.7, and the
// horizontal rows fill the corners.
constexpr float kFenceStep = 0.35f;
constexpr float kBulletSpeed = 3;
constexpr float kRushSpeed = 5;
constexpr float kRushEdge = 0.8f;

// Scales the offset to the wanted speed: from (0, 0) to (3, 4) at speed 3 gives (1.8, 2.4). Points
// that coincide give zero, which avoids a division by zero and which Play reads as no rush.
Vec2 Toward(Vec2 from, Vec2 to, float speed) {
    const Vec2 d = to - from;
    const float length = std::sqrt(d.sqrLength());
    return length < 1e-6f ? Vec2{} : d * (speed / length);
}

// A bare battle world with a hero, the finger and what moves against it.
struct Skirmish {
    // The velocity is kept here and not in the entity, so the pilot has to work it out from how
    // positions change between frames. For a homing mover only the length of the velocity counts,
    // since Move turns it toward the hero.
    struct Mover {
        engine::Entity entity;
        Vec2 velocity;
        float reach = 0;
        bool homing = false;    // walks toward the hero
        bool bounces = false;   // off the arena's walls
        bool rushes = false;    // a boss: charges along its aim, stops at the edge
    };

    Skirmish() { RegisterBattleComponents(world); }

    Vec2 At(engine::Entity e) const {
        const engine::Vec3 p = world.get<Position>(e).Value;
        return {p.x, p.y};
    }
    engine::Entity Put(Vec2 at) {
        const engine::Entity e = world.create();
        world.add(e, Position{{at.x, at.y, 0}});
        return e;
    }

    // Besides placing posts it sets `arena`, which makes Play confine the hero and count the walls
    // as a threat. The small tolerance in both loops keeps rounding in the repeated additions from
    // dropping the last post.
    void Fence() {
        arena = true;
        for (float x = kArenaLow.x; x <= kArenaHigh.x + 1e-3f; x += kFenceStep) {
            for (const float y : {kArenaLow.y, kArenaHigh.y}) AddFence({x, y});
        }
        for (float y = kArenaLow.y; y <= kArenaHigh.y + 1e-3f; y += kFenceStep) {
            for (const float x : {kArenaLow.x, kArenaHigh.x}) AddFence({x, y});
        }
    }
    void AddFence(Vec2 at) {
        const engine::Entity e = Put(at);
        EnemyComponent fence;
        fence.IsFence = true;
        fence.Damage = 3;
        world.add(e, fence);
        world.add(e, FenceTag{});
    }
    // The same range goes to the component the pilot reads and to the mover Play measures with, so
    // both agree on what counts as a hit.
    void BossBullet(Vec2 at, Vec2 velocity, bool rebound = false) {
        const engine::Entity e = Put(at);
        BossBulletTag bullet;
        bullet.hasInit = true;
        bullet.Damage = 50;
        bullet.Range = 0.2f;
        bullet.rebound = rebound;
        world.add(e, bullet);
        movers.push_back({e, velocity, bullet.Range, false, rebound});
    }
    // Aimed from `at` at the hero, turned by `turn` degrees: the boss fans.
    void AimedBossBullet(Vec2 at, float turn) {
        // The aim is taken from where the hero stands now, so a case must place its hero first.
        // From (0, 3) at a hero in the origin the aim is (0, -3), and a turn of 45 degrees makes
        // it about (2.12, -2.12).
        const Vec2 aim = Toward(at, hero, kBulletSpeed);
        const float a = turn * 3.14159265f / 180;
        BossBullet(at, {aim.x * std::cos(a) - aim.y * std::sin(a), aim.x * std::sin(a) + aim.y * std::cos(a)},
                   true);
    }
    void Chaser(Vec2 at, float speed) {
        const engine::Entity e = Put(at);
        EnemyComponent enemy;
        enemy.Damage = 10;
        world.add(e, enemy);
        world.add(e, EnemyTag{});
        // The component takes the speed divided by 0.05, so 1.5 becomes 30, while the mover below
        // keeps plain units per second.
        world.add(e, MoveForward{speed / 0.05f});
        movers.push_back({e, {0, speed}, HitReach::kEnemy, true});
    }
    // The boss stays out of `movers`: Play moves it through MoveBoss only while it rushes, and
    // measures it against the boss reach.
    engine::Entity Boss(Vec2 at) {
        const engine::Entity e = Put(at);
        BossComponent boss;
        boss.Damage = 40;
        world.add(e, boss);
        world.add(e, EnemyTag{});
        boss_ = e;
        return e;
    }
    void Gem(Vec2 at) {
        const engine::Entity e = Put(at);
        ExpTag gem;
        // Play uses this same 0.5 to decide that the gem was taken, so change both together.
        gem.checkDist = 0.5f;
        world.add(e, gem);
        gem_ = e;
    }

    // Where a rush from the boss along `direction` ends: at the edge margin.
    static Vec2 RushStop(Vec2 from, Vec2 direction, float step) {
        Vec2 at = from;
        while (at.x > kArenaLow.x + kRushEdge && at.x < kArenaHigh.x - kRushEdge &&
               at.y > kArenaLow.y + kRushEdge && at.y < kArenaHigh.y - kRushEdge)
            at = at + direction * step;
        return at;
    }

    // Plays `seconds`; returns the least clearance between the hero and any
    // threat's reach (below 0: a hit). An aiming boss charges when its aim ends.
    float Play(float seconds, float aimLeft = -1) {
        float least = std::numeric_limits<float>::max();
        // Zero means no charge is running; otherwise this is the unit direction of the charge.
        Vec2 rush{};
        for (float t = 0; t < seconds; t += kFrame) {
            PilotView view;
            view.hero = {hero.x, hero.y, -1};
            view.time = t;
            view.rush.aiming = aimLeft > 0;
            view.rush.secondsToRush = std::max(aimLeft, 0.0f);
            view.rush.rushing = rush.sqrLength() > 0;
            view.rush.direction = rush;
            view.rush.speed = kRushSpeed;
            view.rush.edge = kRushEdge;
            // The pilot decides on the world as the last frame left it. Then the hero moves, then
            // the threats, and clearance is measured only after both, so a frame is judged by its
            // final positions.
            const Vec2 push = pilot.Steer(world, view);
            hero = hero + push * (kHeroSpeed * kFrame);
            // A hero held on the fence line has a clearance of 0, less the enemy reach, so leaning
            // on the wall does not count as escaping.
            if (arena) hero = {std::clamp(hero.x, kArenaLow.x, kArenaHigh.x), std::clamp(hero.y, kArenaLow.y, kArenaHigh.y)};
            // The countdown sits inside the condition, so the charge is aimed once, in the frame
            // the time runs out, at where the hero has just stepped. Afterwards `aimLeft` is no
            // longer positive and the direction stays fixed.
            if (aimLeft > 0 && (aimLeft -= kFrame) <= 0) rush = Toward(At(boss_), hero, 1);
            for (Mover& m : movers) Move(m);
            if (!boss_.isNull()) MoveBoss(rush);
            for (const Mover& m : movers)
                least = std::min(least, std::sqrt((At(m.entity) - hero).sqrLength()) - m.reach);
            if (!boss_.isNull()) least = std::min(least, std::sqrt((At(boss_) - hero).sqrLength()) - HitReach::kBoss);
            if (arena) least = std::min(least, FenceClearance() - HitReach::kEnemy);
            if (!gem_.isNull() && std::sqrt((At(gem_) - hero).sqrLength()) <= 0.5f) gemTaken = true;
        }
        return least;
    }
    void Move(Mover& m) {
        if (m.homing) m.velocity = Toward(At(m.entity), hero, std::sqrt(m.velocity.sqrLength()));
        Vec2 at = At(m.entity) + m.velocity * kFrame;
        // The velocity flips after the wall is passed, and the overshoot is kept for one frame:
        // from y -3.98 at speed -3 the bullet lands on -4.03, then returns to -3.98.
        if (m.bounces) {
            if (at.x > kArenaHigh.x || at.x < kArenaLow.x) m.velocity.x = -m.velocity.x;
            if (at.y > kArenaHigh.y || at.y < kArenaLow.y) m.velocity.y = -m.velocity.y;
        }
        world.get<Position>(m.entity).Value = {at.x, at.y, 0};
    }
    // Takes the rush by reference because reaching the margin ends it for Play too. The boss is
    // moved before the test, so it may stop up to one step, about 0.083, past the margin at x 4.8
    // or y 3.2.
    void MoveBoss(Vec2& rush) {
        if (rush.sqrLength() == 0) return;
        const Vec2 at = At(boss_) + rush * (kRushSpeed * kFrame);
        world.get<Position>(boss_).Value = {at.x, at.y, 0};
        if (at.x > kArenaHigh.x - kRushEdge || at.x < kArenaLow.x + kRushEdge || at.y > kArenaHigh.y - kRushEdge ||
            at.y < kArenaLow.y + kRushEdge)
            rush = {};
    }
    // Measures to the straight sides, not to single posts, so the gaps between posts are no way
    // out.
    float FenceClearance() const {
        return std::min({hero.x - kArenaLow.x, kArenaHigh.x - hero.x, hero.y - kArenaLow.y, kArenaHigh.y - hero.y});
    }

    engine::World world;
    // The pilot carries positions and its last push from frame to frame, which is why the cases do
    // not share a Skirmish.
    FightPilot pilot{PilotKind::Kiting};
    Vec2 hero{};
    bool arena = false;
    bool gemTaken = false;
    std::vector<Mover> movers;
    engine::Entity boss_;
    engine::Entity gem_;
};

TEST(FightPilotTest, TheFingerStaysOutOfReachOfEveryKindOfThreat) {
    struct Case {
        const char* name;
        std::function<void(Skirmish&)> setUp;
        float aimLeft;  // an aiming boss charges when this runs out
    };
    // Distances are chosen so that standing still would be hit within the three seconds played.
    // The first bullet starts 2.5 away at speed 3 and would come within its 0.2 range after about
    // 0.77 seconds.
    const Case cases[] = {
        {"a boss bullet flying straight at the hero", [](Skirmish& f) { f.BossBullet({2.5f, 0}, {-3, 0}); },
         -1},
        {"a fan of three from a boss above",
         [](Skirmish& f) {
             f.Fence();
             f.Boss({0, 3});
             for (const float turn : {-45.0f, 0.0f, 45.0f}) f.AimedBossBullet({0, 3}, turn);
         },
         -1},
        {"a salvo of aimed shots a third of a second apart, bouncing in the arena",
         [](Skirmish& f) {
             f.Fence();
             f.Boss({0, 3.5f});
             // Shots 0.3 seconds apart at speed 3 lie 0.9 apart, so they start at y 3.5, 2.6, 1.7
             // and 0.8, and the nearest is about 0.27 seconds from the hero.
             for (int k = 0; k < 4; ++k) f.AimedBossBullet({0, 3.5f - 0.3f * kBulletSpeed * static_cast<float>(k)}, 0);
         },
         -1},
        {"a boss already charging along the hero's line",
         [](Skirmish& f) {
             f.Fence();
             f.Boss({-3.5f, 0});
         },
         -2},
        {"a boss aiming its charge, half a second left",
         [](Skirmish& f) {
             f.Fence();
             f.Boss({2.5f, 0.5f});
         },
         0.5f},
        {"a hero pressed to the arena's wall with a bullet coming",
         [](Skirmish& f) {
             f.Fence();
             // This leaves 0.6 to the left wall, so backing straight away from the bullet runs
             // into the fence and the way out is sideways.
             f.hero = {-5.0f, 0};
             f.BossBullet({-2.0f, 0}, {-3, 0});
         },
         -1},
        {"chasers closing from three sides",
         [](Skirmish& f) {
             // The chasers walk at 1.5 against the hero's 2.2, so they can be outrun once the hero
             // finds a gap.
             f.Chaser({1.5f, 0}, 1.5f);
             f.Chaser({-1.2f, 0.8f}, 1.5f);
             f.Chaser({0, -1.5f}, 1.5f);
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Skirmish f;
        c.setUp(f);
        // -2 stands for a charge that runs from the start.
        const float aim = c.aimLeft == -2 ? kFrame : c.aimLeft;
        EXPECT_GT(f.Play(3, aim), 0) << "the hero came within reach";
    }
}

// The gem lies about 2.24 away, so at 2.2 units a second it comes within 0.5 after roughly 0.8 of
// the 2 seconds.
TEST(FightPilotTest, WithNothingToFearTheFingerFetchesTheNearestGem) {
    Skirmish f;
    f.Gem({-1.0f, 2.0f});
    f.Play(2);
    EXPECT_TRUE(f.gemTaken);
}

TEST(FightPilotTest, APassiveFingerNeverPushes) {
    Skirmish f;
    f.pilot = FightPilot(PilotKind::Passive);
    f.BossBullet({1, 0}, {-3, 0});
    // The bullet covers 3 units in this second, from x 1 to -2, so it crosses the hero and the
    // clearance drops to about -0.2.
    EXPECT_LT(f.Play(1), 0) << "the bullet went through the standing hero";
}

}  // namespace
}  // namespace game::runner
