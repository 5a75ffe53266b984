/*
 * Checks the life of bullets: when a shooter fires, where a bullet points, what it hits and what
 * cancels it, and how boss bullets fan out, bounce, track and petrify. Each case builds a fresh
 * BattleSim, adds shooters or ready-made bullets with the helpers, steps the fight and reads
 * positions, components and the fakes' logs. Ordinary enemy bullets hurt the hero through HpChange
 * on the hero, boss bullets through BeHit on the hero manager.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ecs/SystemGroup.h"
#include "engine/scene/SceneObject.h"
#include "tests/battle/sim/BattleSim.h"

using namespace game;
using namespace game::testing;

namespace {

// The first field of FireTimeComponent is the time of the last shot. It starts at 0, so a shooter
// that joins a fight older than fireCD fires in its first step.
Entity Shooter(BattleSim& sim, engine::Vec3 pos, double fireCD, int dmg) {
    const Entity shooter = sim.world.create();
    sim.world.add<EnemyTag>(shooter);
    sim.world.add(shooter, Position{pos});
    sim.world.add(shooter, FireTimeComponent{0, fireCD, dmg});
    sim.world.add(shooter, Spawner_SpawnAndRemove{sim.bulletTemplate});
    return shooter;
}

// Speed and direction are zero, so the bullet stays exactly where it is put and the distances in
// the cases hold after the step.
template <class Tag>
Entity Bullet(BattleSim& sim, engine::Vec3 pos, int dmg) {
    const Entity bullet = sim.world.create();
    sim.world.add<Tag>(bullet);
    sim.world.add(bullet, Position{pos});
    sim.world.add(bullet, BulletComponent{0, {}, dmg});
    return bullet;
}

// The callers leave the tag's direction unset; the first step works it out from the hero's
// position.
Entity BossBullet(BattleSim& sim, engine::Vec3 pos, BossBulletTag tag) {
    const Entity bullet = sim.world.create();
    sim.world.add(bullet, Position{pos});
    sim.world.add(bullet, Rotation{});
    sim.world.add(bullet, tag);
    return bullet;
}

float DegreesOf(engine::Vec3 v) {
    // Only x and y count, since a boss bullet's direction can also carry depth. 57.29578 turns
    // radians into degrees.
    return std::atan2(v.y, v.x) * 57.29578f;
}

}  // namespace

TEST(BulletsTest, AShooterFiresAtOnceOnceItsIntervalHasPassedThenEveryInterval) {
    BattleSim sim;
    sim.Steps(19, 0.5f);  // elapsed 9.5: the shooter spawns now
    Shooter(sim, {0, 5, 1}, 3, 12);
    std::vector<double> shots;
    for (int frame = 0; frame < 15; ++frame) {
        // A shot is seen as a growing number of bullets, so the count has to be taken anew before
        // each step.
        const std::size_t before = sim.All<BulletEnemyTag>().size();
        sim.Step(0.5f);
        if (sim.All<BulletEnemyTag>().size() > before) shots.push_back(sim.battle.elapsedTime());
    }
    // The last shot time is 0, so the step to 10 fires at once. After that 10 + 3 = 13 and 13 + 3
    // = 16, each exactly on the interval, which shows that equality is enough. Steps of 0.5 add up
    // without rounding, so the times can be compared exactly.
    EXPECT_EQ(shots, (std::vector<double>{10, 13, 16}));
}

TEST(BulletsTest, ABulletLeavesPointingAtTheHero) {
    const struct {
        const char* name;
        engine::Vec3 heroFromShooter;
        float degrees;
    } cases[] = {
        {"straight above", {0, 4, 0}, 360},
        {"straight below", {0, -4, 0}, 180},
        {"to the right", {4, 0, 0}, 270},
        {"to the left", {-4, 0, 0}, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSim sim;
        // Shooter and hero stand away from the origin and at different depths, so the aim must
        // come from their difference in x and y alone.
        sim.heroManager.pos = {c.heroFromShooter.x + 1, c.heroFromShooter.y + 1, -1};
        Shooter(sim, {1, 1, 1}, 0, 12);
        sim.Step();
        const std::vector<Entity> bullets = sim.All<BulletEnemyTag>();
        ASSERT_EQ(bullets.size(), 1u);
        // Still at the shooter's place in spite of its speed: a bullet does not move in the step
        // that creates it.
        EXPECT_EQ(sim.Pos(bullets[0]), (engine::Vec3{1, 1, 1}));
        const Quaternion expected = Quaternion::aboutZ(c.degrees);
        const Quaternion rotation = sim.world.get<Rotation>(bullets[0]).Value;
        // At angle 0 a bullet points up, and angles grow counterclockwise, so left is 90 and right
        // is 270. A quaternion holds half the angle, so 360 gives w = -1 where 0 would give 1;
        // straight above must therefore come out as 360.
        EXPECT_NEAR(rotation.z, expected.z, 1e-5f);
        EXPECT_NEAR(rotation.w, expected.w, 1e-5f);
        const BulletComponent& bullet = sim.world.get<BulletComponent>(bullets[0]);
        EXPECT_EQ(bullet.spd, 60);
        EXPECT_EQ(bullet.dmg, 12);
        const engine::Vec3 aim = c.heroFromShooter / 4;
        EXPECT_NEAR(bullet.rot.x, aim.x, 1e-6f);
        EXPECT_NEAR(bullet.rot.y, aim.y, 1e-6f);
        EXPECT_EQ(bullet.rot.z, 0);
    }
}

TEST(BulletsTest, EnemyBulletsHurtTheHeroAtTwoTenthsAndWeaponsCancelThem) {
    const struct {
        const char* name;
        engine::Vec3 bulletAt;
        engine::Vec3 weaponAt;
        bool cancellable;
        int dmg;
        std::string heroCall;
        bool gone;
    } cases[] = {
        {"at exactly 0.2 from the hero", {0.2f, 0, 0}, {9, 9, 0}, false, 8, "HpChange(2)", true},
        {"a third of 2 is nothing", {0.1f, 0, 0}, {9, 9, 0}, false, 2, "HpChange(0)", true},
        {"beyond 0.2", {0.21f, 0, 0}, {9, 9, 0}, false, 8, "", false},
        {"exactly 0.2 from a weapon survives", {0.2f, 5, 0}, {0, 5, 0}, false, 8, "", false},
        {"inside 0.2 of a weapon goes", {3, 0, 0}, {3.1f, 0, 0}, false, 8, "", true},
        {"cancellable at exactly 0.2 from a weapon goes", {0.2f, 5, 0}, {0, 5, 0}, true, 8, "", true},
        {"at the hero and a weapon: one hit, one destroy",
         {0.1f, 0, 0},
         {0.1f, 0, 0},
         true,
         8,
         "HpChange(2)",
         true},
    };
    // The hero is hit at 0.2 inclusive, for a third of the damage in whole numbers: 8 gives 2, and
    // 2 gives 0, which is still reported and still uses up the bullet. A weapon removes an enemy
    // bullet only inside 0.2, but one that also has BulletTag at exactly 0.2 as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSim sim;
        const Entity bullet = Bullet<BulletEnemyTag>(sim, c.bulletAt, c.dmg);
        if (c.cancellable) sim.world.add<BulletTag>(bullet);
        // The tiny range of 0.01 shows that cancelling uses its own distance of 0.2 and not the
        // weapon's range.
        sim.Weapon(c.weaponAt, BattleSim::Blade(1, 0.01f));
        sim.Step();
        EXPECT_EQ(sim.world.exists(bullet), !c.gone);
        EXPECT_EQ(sim.hero.log.calls,
                  c.heroCall.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.heroCall});
    }
}

TEST(BulletsTest, ABulletNearSeveralWeaponsIsCancelledOnce) {
    BattleSim sim;
    const Entity near = Bullet<BulletTag>(sim, {3, 0, 0}, 1);
    const Entity far = Bullet<BulletTag>(sim, {6, 0, 0}, 1);
    sim.Weapon({3.1f, 0, 0}, BattleSim::Blade(1, 0.01f));
    sim.Weapon({2.9f, 0, 0}, BattleSim::Blade(1, 0.01f));
    sim.Step();
    EXPECT_FALSE(sim.world.exists(near));
    EXPECT_TRUE(sim.world.exists(far));
    // Both weapons are 0.1 from the near bullet. No skipped command means that its destroy was
    // recorded once, not once per weapon.
    EXPECT_EQ(sim.battle.step().lastPlayback().skipped, 0u);
}

TEST(BulletsTest, BossBulletsFanOutFromTheAimLineAndSpin) {
    const int offsets[] = {-1, 0, 1};
    for (const int offset : offsets) {
        SCOPED_TRACE(offset);
        BattleSim sim;
        // With the hero on the x axis the aim line is at 0 degrees, so the measured angle is the
        // offset alone: -45, 0 or 45.
        sim.heroManager.pos = {5, 0, -1};
        BossBulletTag tag;
        tag.spd = 1;
        tag.offset = offset;
        const Entity bullet = BossBullet(sim, {0, 0, 0}, tag);
        sim.Step(0.1f);
        const engine::Vec3 direction = sim.world.get<BossBulletTag>(bullet).direction;
        EXPECT_NEAR(DegreesOf(direction), 45.0f * static_cast<float>(offset), 1e-3f);
        // (spd + 3) x dt along the turned direction, whose aim included the
        // hero's depth: (5, 0, -1) / sqrt(26).
        EXPECT_NEAR(engine::Vec2::distance({}, sim.Pos(bullet).xy()), 0.4f * 5 / std::sqrt(26.0f), 1e-5f);
        const Quaternion spin = sim.world.get<Rotation>(bullet).Value;
        // Starting unrotated, 0.1 s at that rate gives 1.5 rad. The angle is doubled because z and
        // w hold the sine and cosine of its half.
        EXPECT_NEAR(2 * std::atan2(spin.z, spin.w), 1.5f, 1e-5f);  // 15 rad/s
    }
}

TEST(BulletsTest, ABouncingBossBulletReversesOnlyTheAxisItCrosses) {
    BattleSim sim;
    sim.ui.Limit1 = {-2, -2};
    sim.ui.Limit2 = {2, 2};
    // The hero is 100 away from the bullet on both axes, so it flies along the diagonal and the
    // difference in depth hardly matters. A path of 10 x 0.05 = 0.5 adds about 0.35 to x and to y.
    sim.heroManager.pos = {101.9f, 101, -1};
    BossBulletTag tag;
    tag.rebound = true;
    tag.spd = 7;  // 10 units per second
    const Entity bullet = BossBullet(sim, {1.9f, 1, 0}, tag);
    sim.Step(0.05f);  // to x 2.25, y 1.35: past the right side only
    const engine::Vec3 direction = sim.world.get<BossBulletTag>(bullet).direction;
    EXPECT_LT(direction.x, 0);
    EXPECT_GT(direction.y, 0);
    // The aim line includes the hero's depth, but after a bounce none of it is left in the
    // direction.
    EXPECT_EQ(direction.z, 0);
}

TEST(BulletsTest, BossBulletHitsTrackingAndPetrification) {
    BattleSim sim;
    sim.heroManager.pos = {10, 0, -1};
    BossBulletTag tracking;
    tracking.isTrackingBullet = true;
    tracking.Range = 0.1f;
    tracking.Damage = 5;
    const Entity tracker = BossBullet(sim, {0, 0, 0}, tracking);
    sim.Step(0.5f);
    EXPECT_NEAR(sim.Pos(tracker).x, 5, 1e-5f);  // half the gap in half a second
    sim.Step(0.5f);
    // The remaining gap is 5, so this step covers 2.5. The bullet slows as it closes in, and its
    // range of 0.1 is not reached.
    EXPECT_NEAR(sim.Pos(tracker).x, 7.5f, 1e-5f);
    EXPECT_EQ(sim.heroManager.log.count("BeHit"), 0);

    // A lingering bullet hits every frame in range; a petrifying one hits once
    // and takes its trail object with it at once.
    BossBulletTag lingering;
    lingering.Range = 1;
    lingering.Damage = 3;
    const Entity slam = BossBullet(sim, {10, 0.5f, 0}, lingering);
    BossBulletTag stone;
    stone.Range = 1;
    stone.Damage = 9;
    stone.touchDes = true;
    stone.isPetrifactionBullet = true;
    const Entity petrify = BossBullet(sim, {10, -0.5f, 0}, stone);
    engine::SceneObject& trail = engine::SceneObject::create("Petrify");
    // A Ref turns false once its object is destroyed, so the end of the trail can be checked
    // without touching the plain reference.
    const engine::Ref<engine::SceneObject> trailRef(&trail);
    sim.world.add(petrify, PrefabTag{trailRef});
    sim.heroManager.log.clear();
    // Steps of length 0 keep the bullets in place while hits still count. The tracker, 2.5 away,
    // adds nothing to the log.
    sim.Steps(2, 0);
    // Frame one logs the lingering bullet and then the petrifying one, whose second argument is 1;
    // frame two logs only the lingering one again.
    EXPECT_EQ(sim.heroManager.log.calls,
              (std::vector<std::string>{"BeHit(3, 0)", "BeHit(9, 1)", "BeHit(3, 0)"}));
    EXPECT_TRUE(sim.world.exists(slam));
    EXPECT_FALSE(sim.world.exists(petrify));
    EXPECT_FALSE(trailRef);
}
