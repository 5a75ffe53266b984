// The six heroes against a fixed enemy layout: per weapon level the shots
// (how many, their angles, their damage ids and damage), then the skill's
// effect and its energy cost, one table per hero.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/world/CloudLogic.h"
#include "battle/world/ElecLogic.h"
#include "battle/world/Hero1.h"
#include "battle/world/Hero2.h"
#include "battle/world/Hero3.h"
#include "battle/world/Hero4.h"
#include "battle/world/Hero5.h"
#include "battle/world/Hero6.h"
#include "battle/world/PlaneBase.h"
#include "engine/time/Time.h"
#include "tests/battle/world/HeroesFixture.h"

namespace game::testing {
namespace {

// In degrees, like Shot::angle. It is far below the 11.46 degrees (0.2 rad) between neighbouring
// shots of a fan, so a shot in the wrong slot cannot pass.
constexpr float kAngleTolerance = 0.01f;
constexpr float kRadToDeg = 57.29578f;

class HeroesTest : public HeroesFixture {};

// Sorts the angles so that a fan can be compared slot by slot with offsets listed in ascending
// order, whatever order the query returned the shots in. Every shot passed in must have a
// direction, because NAN breaks the ordering std::sort needs. The fan must also not cross 180
// degrees, where atan2 jumps to -180: hero 2 aiming at 135 with a last offset of 0.4 rad ends at
// 157.9, still clear of it.
std::vector<float> SortedAngles(const std::vector<Shot>& shots) {
    std::vector<float> angles;
    for (const Shot& s : shots) angles.push_back(s.angle);
    std::sort(angles.begin(), angles.end());
    return angles;
}

// Gives the animation on track 0, or an empty string when the hero has no skeleton animation, so
// that a comparison fails as an ordinary expectation instead of following a null pointer.
std::string Animation(const HeroBase& hero) {
    const engine::SkeletonAnimation* ani = hero.skeletonAni.get();
    return ani ? ani->currentAnimation(0) : "";
}

// Hero 1 -------------------------------------------------------------------------

TEST_F(HeroesTest, HeroOneThrowsOneBombAtTheNearestEnemyAndItsBlastGrowsAtLevelSix) {
    // The nearest enemy lies at 36.87 degrees (0.9 up, 1.2 across) and the fence at 53.13, only
    // 0.5 away. A bomb aimed at the fence would miss the expected angle by 16 degrees.
    EnemyLayout();
    auto& hero = dynamic_cast<Hero1&>(Make(1));
    struct Row {
        int level;
        float interval;  // after a hero level-up
        float blastRange;
        int blastMaterial;
        float blastScale;
    };
    const float toNearest = Degrees(kNearest);
    // The intervals are the table's 1.5 s times 0.7 for each weapon level gained: level 3 gives
    // 1.5 x 0.7 x 0.7 = 0.735. The blast stays the same through level 5; level 6 changes its
    // range, material and scale together.
    for (const Row r :
         {Row{1, 1.5f, 0.3f, 7, 1.2f}, Row{2, 1.05f, 0.3f, 7, 1.2f}, Row{3, 0.735f, 0.3f, 7, 1.2f},
          Row{4, 0.5145f, 0.3f, 7, 1.2f}, Row{5, 0.36015f, 0.3f, 7, 1.2f}, Row{6, 0.252105f, 1, 8, 2}}) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        ClearShots();
        manager->ChangeMainWeaponLv(r.level);
        // The weapon level is set before the hero's level-up because the interval checked next is
        // the one of the new weapon level, read after LvUp.
        hero.LvUp();
        EXPECT_FLOAT_EQ(manager->totalMana, r.interval);
        hero.WeaponAttack();
        const std::vector<Shot> bombs = Shots();
        ASSERT_EQ(bombs.size(), 1u);
        EXPECT_EQ(bombs[0].weaponId, 101);
        EXPECT_EQ(bombs[0].kind, 888);
        EXPECT_EQ(bombs[0].dmg, 0);
        EXPECT_NEAR(bombs[0].angle, toNearest, kAngleTolerance);

        // The hit systems report a touch: the next frame explodes there.
        ClearShots();
        // Filling the list by hand takes the place of the hit systems. The thrown bomb was cleared
        // first, so it cannot be counted below, and the emptied list shows that a touch is used up
        // by the frame that handles it.
        hero.RangePosList()->push_back({2, 3, 0});
        runner.step();
        EXPECT_TRUE(hero.RangePosList()->empty());
        engine::World& world = BattleWorld::Default().world();
        int blasts = 0;
        world.query<WeaponComponent, SpriteSheetAnimation_Data, Position>().forEach(
            [&](engine::Entity, std::uint32_t, const WeaponComponent& w, const SpriteSheetAnimation_Data& s,
                const Position& p) {
                ++blasts;
                EXPECT_EQ(w.weaponId, 101);
                EXPECT_EQ(w.weaponKind, 999);
                // The bomb carried 0 damage; the blast carries the hero's 100 times the level's
                // factor, without the weapon's own 30. That is 100 at level 1 and 700 at level 6.
                EXPECT_EQ(w.dmg, FinalDmg(r.level));
                EXPECT_EQ(w.range, 0);
                EXPECT_FLOAT_EQ(w.tempValue, r.blastRange);
                EXPECT_EQ(s.matIndex, r.blastMaterial);
                EXPECT_FLOAT_EQ(s.scaleX, r.blastScale);
                EXPECT_EQ(p.Value, engine::Vec3(2, 3, 0));
            });
        EXPECT_EQ(blasts, 1);
    }
    // One explosion sound for each of the six levels; the count runs over the whole test.
    EXPECT_EQ(Sounds(Hero1::kExplosionSound), 6);
}

TEST_F(HeroesTest, HeroOneWithNoEnemyThrowsNothingAndItsSkillHalvesTheIntervalUntilItEnds) {
    auto& hero = dynamic_cast<Hero1&>(Make(1));
    Enemy(kFence, true);  // a fence is never a target
    hero.WeaponAttack();
    EXPECT_TRUE(Shots().empty());

    manager->ChangeMainWeaponLv(3);
    hero.LvUp();
    // The level formula gives 0.735 here, so 0.5 is a value it cannot produce. The skill halves
    // whatever interval is in force (0.25), while its end computes the interval anew from the
    // level; with 0.735 left in place the two sources could not be told apart.
    manager->totalMana = 0.5f;  // an attack-speed card on top
    FillEnergy(hero);
    EXPECT_EQ(hero.SkillCost(), kSkillCosts[0]);
    EXPECT_FLOAT_EQ(manager->totalMana, 0.25f);
    EXPECT_TRUE(hero.changeFx->activeSelf());
    EXPECT_EQ(Animation(hero), "Change");
    // Each switch is set to the opposite of what the end of the change clip should leave, so the
    // checks after the wait prove that the clip's end wrote them.
    manager->MoveSwitch = manager->FireSwitch = false;
    manager->InvincibleSwitch = true;
    runner.advance(HeroPrefabs::kClipSeconds + 0.1f);
    EXPECT_TRUE(manager->MoveSwitch);
    EXPECT_TRUE(manager->FireSwitch);
    EXPECT_FALSE(manager->InvincibleSwitch);

    DrainSkill();
    EXPECT_FLOAT_EQ(manager->totalMana, 0.735f) << "the level formula, not the card's interval";
    EXPECT_FALSE(hero.changeFx->activeSelf());
    EXPECT_EQ(Animation(hero), "Idle");
}

// Hero 2 -------------------------------------------------------------------------

TEST_F(HeroesTest, HeroTwoFiresAFanAlongTheStickAndAtLevelSixSingleShots) {
    EnemyLayout();
    auto& hero = dynamic_cast<Hero2&>(Make(2));
    runner.step();  // the hero starts: its gun and muzzle
    // A level fires level + 2 bullets, 0.2 rad apart. With an even count the extra bullet goes to
    // the negative side, so the fan is not centred: level 2 along 0 degrees gives about -22.9,
    // -11.5, 0 and 11.5.
    struct Row {
        int level;
        engine::Vec2 stick;          // zero: never touched
        std::vector<float> offsets;  // radians from the stick's direction
    };
    // The rows without a stick have to come first, because Aim leaves the stick held and later
    // rows would inherit its direction. An untouched stick fires along 0 degrees.
    for (const Row& r : {Row{1, {}, {-0.2f, 0, 0.2f}}, Row{2, {}, {-0.4f, -0.2f, 0, 0.2f}},
                         Row{3, {0, 1}, {-0.4f, -0.2f, 0, 0.2f, 0.4f}},
                         Row{4, {-0.6f, 0.6f}, {-0.6f, -0.4f, -0.2f, 0, 0.2f, 0.4f}},
                         Row{5, {1, 0}, {-0.6f, -0.4f, -0.2f, 0, 0.2f, 0.4f, 0.6f}}}) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        ClearShots();
        if (r.stick.sqrLength() > 0) Aim(r.stick);
        manager->ChangeMainWeaponLv(r.level);
        hero.WeaponAttack();
        const std::vector<Shot> bullets = Shots();
        ASSERT_EQ(bullets.size(), r.offsets.size());
        const float aim = r.stick.sqrLength() > 0 ? Degrees(r.stick) : 0;
        const std::vector<float> angles = SortedAngles(bullets);
        for (std::size_t i = 0; i < bullets.size(); ++i) {
            EXPECT_EQ(bullets[i].weaponId, 102);
            EXPECT_EQ(bullets[i].kind, 2);
            EXPECT_EQ(bullets[i].dmg, FinalDmg(r.level));
            EXPECT_NEAR(angles[i], aim + r.offsets[i] * kRadToDeg, kAngleTolerance);
        }
        EXPECT_TRUE(hero.fireFxGO->activeSelf());
        runner.advance(0.3f);
        EXPECT_FALSE(hero.fireFxGO->activeSelf()) << "the muzzle flash goes after 0.25 s";
    }

    ClearShots();
    Aim({0, 1});
    manager->ChangeMainWeaponLv(6);
    for (int shot = 0; shot < 3; ++shot) hero.WeaponAttack();
    EXPECT_FLOAT_EQ(manager->totalMana, 0.05f);
    EXPECT_TRUE(manager->stopRenderManaChange);
    const std::vector<Shot> bullets = Shots();
    ASSERT_EQ(bullets.size(), 3u);
    for (const Shot& s : bullets) {
        EXPECT_EQ(s.weaponId, 102);
        // Level 6 counts the weapon's damage in as well: 6 x (100 + 30) = 780, where FinalDmg(6)
        // would give 700.
        EXPECT_EQ(s.dmg, 6 * (kDph + kWeaponDph));
        // A single shot may stray up to 0.2 rad (11.46 degrees) to either side of the stick, so
        // the test bounds the angle and does not fix it.
        EXPECT_LE(std::fabs(s.angle - 90), 0.2f * kRadToDeg + kAngleTolerance);
    }
    // A fan makes one sound however many bullets it holds: five fans and three single shots give
    // 8.
    EXPECT_EQ(Sounds(Hero2::kShotSound), 8);
}

TEST_F(HeroesTest, HeroTwoSkillChargesThroughEnemiesAndTakesNoHits) {
    auto& hero = dynamic_cast<Hero2&>(Make(2));
    runner.step();
    FillEnergy(hero);
    EXPECT_EQ(hero.SkillCost(), kSkillCosts[1]);
    EXPECT_TRUE(manager->TankSwitch);
    EXPECT_TRUE(manager->InvincibleSwitch);
    EXPECT_FALSE(manager->FireSwitch);
    EXPECT_FALSE(hero.weaponTrans->sceneObject().activeSelf());
    EXPECT_TRUE(hero.fx1->activeSelf() && hero.fx2->activeSelf());
    EXPECT_EQ(Animation(hero), "Skill1");
    hero.OnIdle();
    EXPECT_EQ(Animation(hero), "Skill1") << "standing still keeps the charge's look";

    // Ending the skill has to undo the whole swap: the gun comes back, both effects go, and firing
    // is switched on again, which Make had turned off.
    DrainSkill();
    EXPECT_FALSE(manager->TankSwitch);
    EXPECT_FALSE(manager->InvincibleSwitch);
    EXPECT_TRUE(manager->FireSwitch);
    EXPECT_TRUE(hero.weaponTrans->sceneObject().activeSelf());
    EXPECT_FALSE(hero.fx1->activeSelf() || hero.fx2->activeSelf());
    EXPECT_EQ(Animation(hero), "Move");
}

// Hero 3 -------------------------------------------------------------------------

std::vector<int> ActiveDrones(const Hero3& hero) {
    // Leaves out empty entries and drones that are put away. Callers compare the result with
    // ascending lists, so it counts on the planes being walked in the order of their numbers.
    std::vector<int> active;
    for (const auto& [number, plane] : hero.planes)
        if (plane && plane->sceneObject().activeSelf()) active.push_back(number);
    return active;
}

TEST_F(HeroesTest, HeroThreeGainsADronePerLevelAndTheDronesHitTheNearestEnemyInReach) {
    EnemyLayout();
    auto& hero = dynamic_cast<Hero3&>(Make(3));
    EXPECT_TRUE(manager->stopRenderManaChange) << "hero 3 shows no charge bar";
    runner.step();
    // The drones join in the order 5, 7, 9, 3 after the first pair, so the numbers do not follow
    // the level. Level 6 adds no drone; it raises the reach from 2 to 3 and changes the shot.
    struct Row {
        int level;
        std::vector<int> active;
        float reach;
        std::string shot;
    };
    for (const Row& r :
         {Row{1, {1, 11}, 2, "FX_feixing_hong"}, Row{2, {1, 5, 11}, 2, "FX_feixing_hong"},
          Row{3, {1, 5, 7, 11}, 2, "FX_feixing_hong"}, Row{4, {1, 5, 7, 9, 11}, 2, "FX_feixing_hong"},
          Row{5, {1, 3, 5, 7, 9, 11}, 2, "FX_feixing_hong"},
          Row{6, {1, 3, 5, 7, 9, 11}, 3, "FX_feixing_huang"}}) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        manager->ChangeMainWeaponLv(r.level);
        runner.step();
        EXPECT_EQ(ActiveDrones(hero), r.active);
        // The drones already out must take over the new level, reach and shot too, not just the
        // one that joined.
        for (const int number : r.active) {
            const PlaneBase& plane = *hero.planes.at(number);
            EXPECT_EQ(plane.lv, r.level);
            EXPECT_FLOAT_EQ(plane.checkArea, r.reach);
            EXPECT_EQ(plane.fxName, r.shot);
        }
    }
    // Sorted on a copy, since the order in which the drones were gained is not part of the check.
    std::vector<int> owned = hero.ownPlanes;
    std::sort(owned.begin(), owned.end());
    EXPECT_EQ(owned, (std::vector<int>{1, 3, 5, 7, 9, 11}));

    // Some seconds of fire: every hit lands by the nearest enemy with the drone's level and damage.
    ClearShots();
    runner.advance(4);
    const std::vector<Shot> hits = Shots();
    ASSERT_FALSE(hits.empty());
    // The hits carry the hero's weapon id 103, although the drones have table row 17 of their own.
    // The fence stands 1.03 from the nearest enemy, so a hit on it would fall well outside the
    // 0.15 allowed.
    for (const Shot& s : hits) {
        EXPECT_EQ(s.weaponId, 103);
        EXPECT_EQ(s.kind, 999);
        EXPECT_EQ(s.lv, 6);
        EXPECT_EQ(s.dmg, FinalDmg(6));
        EXPECT_LE(engine::Vec2::distance(s.pos.xy(), kNearest.xy()), 0.15f);
    }
}

TEST_F(HeroesTest, HeroThreeSkillBringsOutAllTwelveDronesAndSendsTheBorrowedOnesAway) {
    auto& hero = dynamic_cast<Hero3&>(Make(3));
    runner.step();
    // Climbing to level 4 leaves the hero owning drones 1, 5, 7, 9 and 11. The skill then borrows
    // the other seven, number 3 and the six even ones, and its end must put exactly those away.
    for (int level = 2; level <= 4; ++level) {
        manager->ChangeMainWeaponLv(level);
        runner.step();
    }
    FillEnergy(hero);
    EXPECT_EQ(hero.SkillCost(), kSkillCosts[2]);
    runner.step();
    EXPECT_EQ(ActiveDrones(hero), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    runner.advance(1);
    for (const auto& [number, plane] : hero.planes) {
        SCOPED_TRACE("drone " + std::to_string(number));
        EXPECT_TRUE(plane->isRoundAttack);
        EXPECT_NEAR(engine::Vec2::distance(plane->transform().position().xy(), manager->POS().xy()), 1,
                    0.001f)
            << "circling at radius 1";
        EXPECT_EQ(plane->count, 2);
    }
    DrainSkill();
    EXPECT_EQ(ActiveDrones(hero), (std::vector<int>{1, 5, 7, 9, 11}));
    for (const int number : {1, 5, 7, 9, 11}) EXPECT_FALSE(hero.planes.at(number)->isRoundAttack);

    // Drone 3 was out in the skill and sent away; level 5 brings it back, firing.
    manager->ChangeMainWeaponLv(5);
    runner.step();
    PlaneBase& drone3 = *hero.planes.at(3);
    EXPECT_TRUE(drone3.sceneObject().activeSelf());
    EXPECT_TRUE(drone3.isInvoking("fire"));
    EXPECT_TRUE(drone3.isMoving) << "on its way back to the hero";
}

// The drones circle by 0.5 x frame time per call of a 0.01 s repeating
// timer. A repeating timer catches up on every period that passed, so at
// 60 frames a second it runs 100 times a second: 100 x 0.5 / 60 = 0.833 rad/s.
// One call per frame would give 0.5 rad/s.
TEST_F(HeroesTest, HeroThreeDronesCircleAtTheSpeedTheTimerCatchUpGives) {
    auto& hero = dynamic_cast<Hero3&>(Make(3));
    runner.step();
    FillEnergy(hero);
    runner.advance(1);  // gathered and circling
    PlaneBase& plane = *hero.planes.at(1);
    const float before = plane.transform().localEulerAngles().z;
    runner.advance(3);
    // In 3 s the angle should grow by about 2.5, which gives 0.833 per second. The tolerance of
    // 0.01 keeps that well apart from the 0.5 of one call per frame.
    const float speed = (plane.transform().localEulerAngles().z - before) / 3;
    EXPECT_NEAR(speed, 100 * PlaneBase::kRoundSpeed / 60, 0.01f);
}

// Three searches in a row show the three states: a target found, the target dropped, the next one
// taken. No frame runs between them, so the drone and the enemies stay exactly where the test puts
// them.
TEST_F(HeroesTest, ADroneDropsATargetThatLeftItsReachAndSearchesAgainAtTheNextShot) {
    auto& hero = dynamic_cast<Hero3&>(Make(3));
    runner.step();
    PlaneBase& plane = *hero.planes.at(1);
    const engine::Vec3 at = plane.transform().position();
    const engine::Entity enemy = Enemy({at.x + 1, at.y, 1});
    plane.FindNearestTarget();
    EXPECT_EQ(plane.targetEntity, enemy);
    // Moves the target from 1 to 2.5 away, past the level 1 reach of 2. The second enemy at 1.5 is
    // within reach, so the empty result that follows comes from the drop and not from a lack of
    // targets.
    BattleWorld::Default().world().get<Position>(enemy).Value = {at.x + 2.5f, at.y, 1};
    Enemy({at.x + 1.5f, at.y, 1});
    plane.FindNearestTarget();
    EXPECT_TRUE(plane.targetEntity.isNull()) << "dropped, no new search this time";
    EXPECT_EQ(plane.TargetEntityPos, kNoTargetPos);
    plane.FindNearestTarget();
    EXPECT_FALSE(plane.targetEntity.isNull());
}

// Hero 4 -------------------------------------------------------------------------

TEST_F(HeroesTest, HeroFourNeverFiresAndItsSkillOnlyDrains) {
    EnemyLayout();
    HeroBase& hero = Make(4);
    // The cast goes through a pointer, so a wrong hero type gives null and a readable failure,
    // where a reference cast would throw.
    ASSERT_NE(dynamic_cast<Hero4*>(&hero), nullptr);
    for (int level = 1; level <= 6; ++level) {
        manager->ChangeMainWeaponLv(level);
        hero.WeaponAttack();
    }
    EXPECT_TRUE(Shots().empty());
    FillEnergy(hero);
    EXPECT_EQ(hero.SkillCost(), kSkillCosts[3]);
    EXPECT_EQ(ui->log.count("ManaDownToZero"), 1);
    DrainSkill();
    EXPECT_FALSE(hero.energying);
    EXPECT_EQ(hero.energy, 0);
}

// Hero 5 -------------------------------------------------------------------------

TEST_F(HeroesTest, HeroFiveFiresOneVolleyOfThreeFlamesPerLevelAtTheNearestEnemyInReach) {
    auto& hero = dynamic_cast<Hero5&>(Make(5));
    runner.step();
    struct Row {
        int level;
        float enemyDistance;
        int volleys;
    };
    // A level fires as many volleys as its number. Level 3 appears twice to pin down the reach: an
    // enemy 3.9 away is fired at, one 4.0 away is not.
    for (const Row r : {Row{1, 1.5f, 1}, Row{2, 1.5f, 2}, Row{3, 3.9f, 3}, Row{4, 1.5f, 4}, Row{5, 1.5f, 5},
                        Row{3, 4.0f, 0}}) {
        SCOPED_TRACE("level " + std::to_string(r.level) + " at " + std::to_string(r.enemyDistance));
        ClearShots();
        // The factors 0.6 and 0.8 form a vector of length 1, so the enemy stands exactly
        // enemyDistance from the origin. The negative x puts it on the left, which the turning
        // check below needs.
        const engine::Vec3 enemy{-r.enemyDistance * 0.6f, r.enemyDistance * 0.8f, 1};
        const engine::Entity target = Enemy(enemy);
        manager->ChangeMainWeaponLv(r.level);
        hero.WeaponAttack();
        // Volleys follow each other by 0.15 s, so level 5 has its last one out at 0.6 s; the extra
        // 0.01 s makes sure that it is counted.
        runner.advance(0.15f * static_cast<float>(r.level - 1) + 0.01f);
        const std::vector<Shot> flames = Shots();
        ASSERT_EQ(static_cast<int>(flames.size()), 3 * r.volleys);
        const float aim = Degrees(enemy - hero.insPointTrans->position());
        const std::vector<float> angles = SortedAngles(flames);
        for (std::size_t i = 0; i < flames.size(); ++i) {
            EXPECT_EQ(flames[i].weaponId, 105);
            EXPECT_EQ(flames[i].kind, 999);
            EXPECT_EQ(flames[i].dmg, FinalDmg(r.level));
            // Volleys repeat the same three directions, so the sorted angles form three groups of
            // r.volleys each, and the integer division picks the group. At level 4, index 5 gives
            // 5 / 4 - 1 = 0, the middle flame, and index 9 gives +0.2 rad. With no volleys the
            // loop does not run, so nothing is divided by zero.
            const float offset = static_cast<float>(static_cast<int>(i) / r.volleys - 1) * 0.2f * kRadToDeg;
            EXPECT_NEAR(angles[i], aim + offset, kAngleTolerance);
        }
        if (r.volleys > 0) {
            EXPECT_LT(hero.transform().localScale().x, 0) << "turned to the enemy on its left";
            EXPECT_FALSE(manager->CanFlipHero);
            // Flipping stays locked while the hero fires. The wait lets the volley finish, so the
            // next row starts with a hero that is free to turn.
            runner.advance(0.2f);
            EXPECT_TRUE(manager->CanFlipHero);
            EXPECT_FALSE(hero.isFiring);
        }
        // Without this an enemy left at 1.5 would still be in reach in the last row, which expects
        // no shot at all.
        BattleWorld::Default().world().destroy(target);
    }
}

TEST_F(HeroesTest, HeroFiveAtLevelSixStreamsAlongTheStickWithTheSecondLook) {
    auto& hero = dynamic_cast<Hero5&>(Make(5));
    runner.step();
    manager->ChangeMainWeaponLv(6);
    EXPECT_EQ(hero.suffix, "2");
    EXPECT_FLOAT_EQ(manager->totalMana, 0.1f);
    EXPECT_TRUE(manager->stopRenderManaChange);
    EXPECT_TRUE(hero.fireWeaponTrans->sceneObject().activeSelf());
    hero.OnIdle();
    runner.advance(0.2f);
    EXPECT_EQ(Animation(hero), "Idle2");
    // There is no enemy in this test: at level 6 the direction comes from the stick alone, and
    // each call gives a single piece.
    for (const engine::Vec2 stick : {engine::Vec2{0, 1}, engine::Vec2{-0.6f, -0.6f}}) {
        ClearShots();
        Aim(stick);
        hero.WeaponAttack();
        const std::vector<Shot> pieces = Shots();
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].weaponId, 105);
        EXPECT_EQ(pieces[0].kind, 888);
        EXPECT_EQ(pieces[0].dmg, 3 * (kDph + kWeaponDph));
        EXPECT_NEAR(pieces[0].angle, Degrees(stick), kAngleTolerance);
    }
}

TEST_F(HeroesTest, HeroFiveSkillThrowsThreeRingsOfBottlesThatSetFireWhereTheyLand) {
    auto& hero = dynamic_cast<Hero5&>(Make(5));
    runner.step();
    FillEnergy(hero);
    EXPECT_EQ(hero.SkillCost(), kSkillCosts[4]);
    EXPECT_TRUE(hero.fireFx->activeSelf());
    runner.advance(0.45f);  // bottles 0 to 4 are out, none has landed
    std::vector<Shot> bottles = ShotsOf(105);
    ASSERT_EQ(bottles.size(), 5u);
    for (const Shot& b : bottles) {
        EXPECT_EQ(b.kind, 105);
        EXPECT_TRUE(b.skill);
    }
    runner.advance(1.2f);  // the first ring has landed
    int areas = 0;
    // Bottles in flight and burning areas share weapon id 105 and differ in kind, so the areas are
    // picked out by 999.
    for (const Shot& s : ShotsOf(105)) {
        if (s.kind != 999) continue;
        ++areas;
        EXPECT_NEAR(engine::Vec2::distance(s.pos.xy(), manager->POS().xy()), 1.8f, 0.001f);
        EXPECT_EQ(s.dmg, kDph);
    }
    EXPECT_EQ(areas, 10);
    runner.advance(8);
    areas = 0;
    // The earlier areas are still there and are counted again, which makes three rings of ten.
    for (const Shot& s : ShotsOf(105)) areas += s.kind == 999 ? 1 : 0;
    EXPECT_EQ(areas, 30);
    DrainSkill();
    EXPECT_FALSE(hero.fireFx->activeSelf());
}

// Hero 6 -------------------------------------------------------------------------

TEST_F(HeroesTest, HeroSixLeavesADriftingCloudThatStrikesUnderItAndHitsWhatIsNear) {
    struct Row {
        int level;
        float interval;  // from the table's 4 s, 0.5 s less per level gained
        float strikeGap;
        int strikes;  // in 1.9 s: each 0.7 s after its beat
    };
    auto& hero = dynamic_cast<Hero6&>(Make(6));
    Aim({0, 1});
    EXPECT_FLOAT_EQ(manager->totalMana, 4);
    for (const Row r : {Row{1, 4, 0.5f, 2}, Row{2, 3.5f, 0.5f, 2}, Row{3, 3, 0.5f, 2}, Row{4, 2.5f, 0.5f, 2},
                        Row{5, 2, 0.5f, 2}, Row{6, 1.5f, 0.25f, 4}}) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        // Level 1 is checked as the hero was made, with the table's 4 s; the change is called just
        // for levels gained, down to 4 - 5 x 0.5 = 1.5 at level 6.
        if (r.level > 1) manager->ChangeMainWeaponLv(r.level);
        EXPECT_FLOAT_EQ(manager->totalMana, r.interval);
        ClearShots();
        // A running frame has to come before the attack, because a cloud made in a frame of zero
        // length does not drift, as the pause test below shows.
        runner.step();
        hero.WeaponAttack();
        const engine::Vec3 start = hero.cloudGO->transform().position();
        ASSERT_NE(hero.cloudGO->getComponent<CloudLogic>(), nullptr);
        EXPECT_FLOAT_EQ(hero.cloudGO->getComponent<CloudLogic>()->distTime, r.strikeGap);
        // With a gap of 0.5 the beats at 0.5 and 1.0 strike at 1.2 and 1.7, and the third would
        // strike at 2.2, too late. With 0.25 the strikes fall at 0.95, 1.2, 1.45 and 1.7, and the
        // fifth at 1.95 just misses the window.
        runner.advance(1.9f);
        // The cloud's own hit has weapon id 6 and keeps the hero's plain 100 damage at every
        // level, while the strikes under id 106 grow with the level.
        const std::vector<Shot> near = ShotsOf(6);
        ASSERT_EQ(near.size(), 1u);
        EXPECT_EQ(near[0].kind, 3);
        EXPECT_EQ(near[0].dmg, kDph);
        const std::vector<Shot> strikes = ShotsOf(106);
        EXPECT_EQ(static_cast<int>(strikes.size()), r.strikes);
        for (const Shot& s : strikes) {
            EXPECT_EQ(s.dmg, FinalDmg(r.level));
            EXPECT_EQ(s.lv, r.level);
            EXPECT_NEAR(s.pos.x, start.x, 0.001f) << "the cloud drifts up the stick";
            EXPECT_GT(s.pos.y, start.y - 1);
        }
        EXPECT_GT(hero.cloudGO->transform().position().y, start.y) << "drifting up";
        runner.advance(7);
        EXPECT_FALSE(hero.cloudGO) << "the cloud is gone";
    }
}

TEST_F(HeroesTest, HeroSixCloudStaysPutWhenItIsMadeDuringAPause) {
    auto& hero = dynamic_cast<Hero6&>(Make(6));
    Aim({0, 1});
    // The step after the scale change makes the current frame zero long, and the cloud is made in
    // it. Time runs again before the wait, so a cloud that still does not move shows that its
    // drift was settled when it was made.
    engine::Time::setTimeScale(0);
    runner.step();
    hero.WeaponAttack();
    engine::Time::setTimeScale(1);
    const engine::Vec3 start = hero.cloudGO->transform().position();
    runner.advance(1);
    EXPECT_EQ(hero.cloudGO->transform().position(), start);
}

// The sprite angle of a shot: the angle from up, mirrored by the hero's facing.
TEST(ShotAngleTest, AngleFromUpByFacing) {
    struct Case {
        engine::Vec2 v;
        float facing;
        float angle;
    };
    // Facing 1 gives 360 minus the unsigned angle from up, so left and right both give 270, and
    // straight up gives 360 rather than 0. Facing -1 gives the angle itself: left is 90 and up is
    // 0.
    for (const Case c :
         {Case{{0, 1}, 1, 360}, Case{{1, 0}, 1, 270}, Case{{-1, 0}, 1, 270}, Case{{0, -1}, 1, 180},
          Case{{1, 1}, 1, 315}, Case{{-1, 0}, -1, 90}, Case{{0, 1}, -1, 0}}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.v.x, c.v.y, c.facing}));
        EXPECT_NEAR(ShotAngle(c.v, c.facing), c.angle, 0.001f);
    }
}

TEST_F(HeroesTest, HeroSixSkillCallsSixteenStrikesAroundTheHero) {
    auto& hero = dynamic_cast<Hero6&>(Make(6));
    FillEnergy(hero);
    EXPECT_EQ(hero.SkillCost(), kSkillCosts[5]);
    ASSERT_TRUE(hero.skillGO);
    EXPECT_EQ(hero.skillGO->transform().parent(), &engine::SceneManager::find("Canvas")->transform());
    runner.advance(8.5f);
    // The storm's strikes carry weapon id 0, which keeps them apart from the cloud's 106 and 6.
    // They report level 6, yet their damage is that of the hero's weapon level, still 1 here: 100.
    const std::vector<Shot> strikes = ShotsOf(0);
    ASSERT_EQ(strikes.size(), 16u);
    for (const Shot& s : strikes) {
        EXPECT_EQ(s.kind, 999);
        EXPECT_EQ(s.lv, 6);
        EXPECT_EQ(s.dmg, FinalDmg(1));
        EXPECT_TRUE(s.skill);
        EXPECT_LE(engine::Vec2::distance(s.pos.xy(), manager->POS().xy()), 2.0f);
    }
    runner.advance(1);
    EXPECT_FALSE(hero.skillGO) << "the storm's screen effect ends after 9 s";
}

}  // namespace
}  // namespace game::testing
