/*
 * Checks the later weapons W007 to W009: the bouncing shot with its bullet rings, the biting
 * flowers, and the teeth that fly at an enemy. The spawn methods of SpawnerWeapons start each
 * weapon, and what follows runs on timers, so the tests move the clock and look at the world and
 * the scene in turn. Weapon entities live in the battle world while flowers and teeth are scene
 * objects, and a bite is where the two meet. Nothing here wears down a weapon's lifetime, so bites
 * stay countable after their time is over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "battle/world/SpawnerWeapons.h"
#include "battle/world/Tooth.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SkeletonAnimation.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/testing/UiDriver.h"
#include "tests/battle/world/WeaponsFixture.h"

using namespace game;
using namespace game::testing;
using engine::Entity;
using engine::Vec2;
using engine::Vec3;

namespace {

// Adds two helpers to the fixture: one makes a single tooth without insW009, so that a test picks
// its index, level and place, and the other collects the flowers in the scene.
class LateWeaponsTest : public WeaponsFixture {
protected:
    // A tooth of the given index and level made on its own, at `at`.
    Tooth& MakeTooth(int index, int lv, Vec3 at) {
        engine::SceneObject& object = engine::SceneObject::create("FX_W009(Clone)");
        object.transform().setPosition(at);
        Tooth& tooth = object.addComponent<Tooth>();
        // The damage of 77 is handed in directly, so a bite can be checked for it without the
        // weapon table. The last argument marks the tooth as evolved at level 6.
        tooth.Init(battle(), index, weapons->w009Entity, lv, 77, lv == 6);
        return tooth;
    }
    // Looks up both the plain and the evolved flower. A flower playing its end is still included
    // until its object is destroyed.
    std::vector<engine::SkeletonAnimation*> Flowers() {
        std::vector<engine::SkeletonAnimation*> found;
        for (const char* name : {"FX_Flower_1(Clone)", "FX_Flower_2(Clone)"}) {
            for (engine::SceneObject* flower : Named(name))
                found.push_back(flower->getComponent<engine::SkeletonAnimation>());
        }
        return found;
    }
};

}  // namespace

// The size is 0.3 x level + 0.25, from 0.55 at level 1 to 2.05 at level 6, and serves as both
// range and scale. The start is drawn within two units of the hero's x, here -1 to 3, and three
// units above his y, here -2 + 3 = 1.
TEST_F(LateWeaponsTest, TheBouncingShotGrowsWithItsLevelAndStartsAboveTheHero) {
    hero->pos = {1, -2, -1};
    // The table stores the speed as text, so it is converted once before the loop.
    const float moveSpeed = std::stof(baseTable<static_weapon_attribute>::Find(13)->MoveSpeed);
    for (int lv = 1; lv <= 6; ++lv) {
        SCOPED_TRACE(lv);
        Own("W007", lv);
        weapons->insW007();
        const Entity shot = weapons->w007;
        ASSERT_TRUE(world().exists(shot));
        const float size = 0.3f * static_cast<float>(lv) + 0.25f;
        const WeaponComponent& weapon = Weapon(shot);
        EXPECT_EQ(weapon.weaponId, 7);
        EXPECT_EQ(weapon.weaponKind, 15);
        EXPECT_EQ(weapon.weaponLv, lv);
        EXPECT_EQ(weapon.spd, moveSpeed);
        EXPECT_EQ(weapon.dmg, Damage(13, lv));
        // The damage is kept beside the shot as well; the ring bullets are expected to carry this
        // same full damage.
        EXPECT_EQ(weapons->bullet7Dmg, weapon.dmg);
        EXPECT_FLOAT_EQ(weapon.range, size);
        EXPECT_EQ(weapon.self, shot);
        EXPECT_TRUE(weapon.willPlayFx);
        EXPECT_EQ(world().get<Scale>(shot).Value, (Vec3{size, size, size}));
        EXPECT_EQ(world().get<Lifetime>(shot).Value, 10);
        EXPECT_TRUE(world().has<EntityGameObjectComponent>(shot));
        const Vec3 at = world().get<Position>(shot).Value;
        EXPECT_GE(at.x, -1.0f);
        EXPECT_LE(at.x, 3.0f);
        EXPECT_EQ(at.y, 1);
        EXPECT_EQ(at.z, -1);
        // Level 6 comes last in the loop, so a timer started by it cannot disturb the checks of
        // the lower levels.
        EXPECT_EQ(spawner->isInvoking("insW007Lv6Bullets"), lv == 6) << "only the evolved shot sheds rings";
    }
}

// A ring comes every two seconds and stops after the third: the count stays at 36 from 6.1 s to 9
// s.
TEST_F(LateWeaponsTest, TheEvolvedShotShedsTwelveBulletRingsAtTwoFourAndSixSeconds) {
    Own("W007", 6);
    weapons->insW007();
    const Entity shot = weapons->w007;
    const struct {
        float until;
        std::size_t bullets;
    } steps[] = {{1.9f, 0}, {2.1f, 12}, {3.9f, 12}, {4.1f, 24}, {6.1f, 36}, {9, 36}};
    float now = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.until);
        // The table holds times since the start, so only the difference to the previous one is
        // run.
        runner.advance(step.until - now);
        now = step.until;
        // The shot is put at (1, 1) at 1.9 s, just before the first ring, and again at 2.1 s. All
        // 36 bullets are measured from there.
        if (step.until < 2.2f)
            world().get<Position>(shot).Value = {1, 1, -1};  // the rings come from where it is
        // Ring bullets have weapon id 0, so this count leaves out the shot itself with its id 7.
        EXPECT_EQ(Weapons(0).size(), step.bullets);
    }
    std::vector<float> angles;
    for (const Entity bullet : Weapons(0)) {
        const WeaponComponent& weapon = Weapon(bullet);
        EXPECT_EQ(weapon.weaponKind, 888);
        EXPECT_EQ(weapon.weaponLv, 6);
        EXPECT_EQ(weapon.spd, 7);
        EXPECT_EQ(weapon.dmg, Damage(13, 6));
        EXPECT_EQ(weapon.range, 0.3f);
        EXPECT_NEAR(weapon.direction.length(), 1, 1e-5f);
        EXPECT_EQ(world().get<Scale>(bullet).Value, (Vec3{0.8f, 0.8f, 0.8f}));
        EXPECT_TRUE(world().has<EntityGameObjectComponent>(bullet));
        const Vec3 at = world().get<Position>(bullet).Value;
        // A bullet starts one unit out from the shot along its own direction, not at the centre.
        EXPECT_NEAR(at.x, 1 + weapon.direction.x, 1e-5f);
        EXPECT_NEAR(at.y, 1 + weapon.direction.y, 1e-5f);
        // The bullet faces its way out: its rotation turns up onto its direction.
        const Vec3 facing = world().get<Rotation>(bullet).Value.rotate({0, 1, 0});
        EXPECT_NEAR(facing.x, weapon.direction.x, 1e-5f);
        EXPECT_NEAR(facing.y, weapon.direction.y, 1e-5f);
        // Rounding to whole degrees removes the small float errors, which would otherwise make
        // equal angles look different.
        angles.push_back(std::round(SpawnerWeapons::Angle(weapon.direction.xy())));
    }
    std::sort(angles.begin(), angles.end());
    // The three rings use the same twelve directions, so 36 angles shrink to 12. A ring turned
    // against the others would leave more.
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
    ASSERT_EQ(angles.size(), 12u);
    // The angles run from 30 to 360 and not from 0 to 330, because Angle gives 360 for straight
    // up.
    for (std::size_t k = 0; k < angles.size(); ++k) EXPECT_EQ(angles[k], 30.0f * static_cast<float>(k + 1));
}

// The cap is level + 1 up to level 5 and stays at 6 for level 6. A flower beyond the cap pushes
// out the oldest.
TEST_F(LateWeaponsTest, TheFlowerBedKeepsItsCapAndTheOldestDiesFirstWithItsSlowingZone) {
    hero->pos = {0, 0, -1};
    const struct {
        int lv;
        std::size_t cap;
    } cases[] = {{1, 2}, {5, 6}, {6, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lv);
        Own("W008", c.lv);
        // Plants one more than the cap, three at level 1, so exactly one flower has to go.
        for (std::size_t k = 0; k <= c.cap; ++k) weapons->insW008();
        // The list is back at its cap at once, while the flower pushed out stays in the scene
        // until its end has played.
        EXPECT_EQ(weapons->flowers.size(), c.cap);
        runner.advance(0.1f);
        const std::vector<engine::SkeletonAnimation*> standing = Flowers();
        const auto dying = std::count_if(
            standing.begin(), standing.end(),
            [](engine::SkeletonAnimation* flower) { return flower->currentAnimation() == "Die"; });
        EXPECT_GE(dying, 1) << "the oldest plays its end";
        runner.advance(1);
        EXPECT_EQ(Flowers().size(), c.cap) << "and is gone after it";
        for (engine::SkeletonAnimation* flower : Flowers()) {
            const Vec3 at = flower->transform().position();
            const float distance = Vec2::distance(at.xy(), hero->pos.xy());
            // The hero stands at the origin, so a flower lands in a ring between one and two units
            // around him. The small margin allows for rounding.
            EXPECT_GE(distance, 1 - 1e-5f);
            EXPECT_LE(distance, 2 + 1e-5f);
            EXPECT_FLOAT_EQ(at.z, -0.8f);
        }
        if (c.lv == 6) {
            // Each evolved flower has its zone; the one pushed out took its zone along.
            EXPECT_EQ(weapons->flowerFxs.size(), c.cap);
            EXPECT_EQ(weapons->flowerDict.size(), c.cap);
            EXPECT_EQ(Named("FX_Flower_gj(Clone)").size(), c.cap);
            // No enemy is in the world, so no flower bites and the entities of weapon 8 are just
            // the zones. A zone does no damage of its own.
            const std::vector<Entity> zones = Weapons(8);
            ASSERT_EQ(zones.size(), c.cap);
            for (const Entity zone : zones) {
                const WeaponComponent& weapon = Weapon(zone);
                EXPECT_TRUE(weapon.isSlowdownWeapon);
                EXPECT_EQ(weapon.weaponKind, 999);
                EXPECT_EQ(weapon.weaponLv, 0);
                EXPECT_EQ(weapon.dmg, 0);
                EXPECT_EQ(weapon.range, 0.8f);
                EXPECT_EQ(world().get<Position>(zone).Value.z, 1);
            }
        }
        // The next level starts a bed of its own.
        for (engine::SkeletonAnimation* flower : Flowers()) engine::destroy(flower->sceneObject());
        // The evolved extras are cleared by hand, as destroying a flower from outside is not the
        // way the bed drops one. The flowers list is left alone, so the next level must reach its
        // cap even if old entries remain in it.
        for (const auto& zone : weapons->flowerFxs) engine::destroy(zone);
        for (const auto& [look, zone] : weapons->flowerDict) world().destroy(zone);
        weapons->flowerFxs.clear();
        weapons->flowerDict.clear();
        runner.step();
    }
}

// A pass has three parts: the flower lunges, bites half a second later if the enemy still exists,
// then rests for 1.5 s. The first pass waits until the flower has finished showing itself, at
// about 0.5 s.
TEST_F(LateWeaponsTest, AFlowerBitesTheNearestEnemyWithinOneEveryTwoSeconds) {
    Own("W008", 2);
    weapons->insW008();
    engine::SkeletonAnimation* flower = Flowers().at(0);
    const Vec3 at = flower->transform().position();
    Enemy({at.x + 1.5f, at.y});  // out of reach
    const Entity near = Enemy({at.x - 0.6f, at.y});
    runner.advance(0.45f);
    EXPECT_EQ(flower->currentAnimation(), "Show");
    runner.advance(0.1f);  // shown: the first pass looks for an enemy
    EXPECT_EQ(flower->currentAnimation(), "Attack");
    EXPECT_EQ(flower->transform().localScale().x, -1) << "turned to the enemy on its left";
    EXPECT_EQ(Played(37), 1);
    EXPECT_TRUE(Weapons(8).empty()) << "the bite comes half a second later";
    // The enemy moves between lunge and bite, so the bite's place shows whether its position is
    // read again when the bite lands.
    world().get<Position>(near).Value = {at.x - 0.5f, at.y + 0.1f, 1};
    runner.advance(0.5f);
    const std::vector<Entity> bites = Weapons(8);
    ASSERT_EQ(bites.size(), 1u);
    const WeaponComponent& bite = Weapon(bites[0]);
    EXPECT_EQ(bite.weaponKind, 999);
    EXPECT_EQ(bite.weaponLv, 2);
    EXPECT_EQ(bite.dmg, Damage(31, 2));
    EXPECT_EQ(bite.range, 0.1f);
    EXPECT_EQ(world().get<Position>(bites[0]).Value, world().get<Position>(near).Value)
        << "where the enemy is now";
    EXPECT_TRUE(world().has<Lifetime>(bites[0])) << "a bite ends by itself";
    EXPECT_EQ(Named("FX_hit(Clone)").size(), 1u);
    EXPECT_EQ(flower->currentAnimation(), "Idle");
    // The first bite came by 1.05 s. The clock now stops at 2.45 s and 2.65 s, around the second
    // lunge.
    runner.advance(1.4f);
    EXPECT_EQ(Played(37), 1);
    runner.advance(0.2f);
    EXPECT_EQ(Played(37), 2) << "the next pass after 1.5 s of rest";

    // At 2.65 s the second lunge has begun and its bite is still about half a second away. The
    // other enemy is 1.5 from the flower, so later passes find nothing either.
    world().destroy(near);  // gone between the lunge and the bite
    runner.advance(4);
    EXPECT_EQ(Weapons(8).size(), 1u) << "no bite on a dead enemy, and nothing more in reach";
    EXPECT_EQ(Played(37), 2);
}

// Level 3 makes three teeth and level 6 five with the evolved look. Each takes its offset from the
// hero and its turn from the tables init9Pos and init9RotZ at its own index.
TEST_F(LateWeaponsTest, TeethStandAroundTheHeroAndShrinkAwayWithNothingToBite) {
    hero->pos = {1, 1, -1};
    Own("W009", 3);
    weapons->insW009();
    std::vector<engine::SceneObject*> teeth = Named("FX_W009(Clone)");
    ASSERT_EQ(teeth.size(), 3u);
    // The plain pointers are read only before the clock runs, because the teeth destroy themselves
    // afterwards.
    for (std::size_t i = 0; i < teeth.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(teeth[i]->transform().position(), hero->pos + SpawnerWeapons::init9Pos[i]);
        EXPECT_EQ(teeth[i]->transform().localEulerAngles().z, SpawnerWeapons::init9RotZ[i]);
        const Tooth* tooth = teeth[i]->getComponent<Tooth>();
        ASSERT_NE(tooth, nullptr);
        EXPECT_EQ(tooth->lv, 3);
        EXPECT_EQ(tooth->dmg, Damage(33, 3));
        EXPECT_FALSE(tooth->isMaxLv);
    }
    runner.advance(4);
    EXPECT_TRUE(Named("FX_W009(Clone)").empty());
    EXPECT_TRUE(Weapons(9).empty());

    Own("W009", 6);
    weapons->insW009();
    EXPECT_EQ(Named("FX_W009_b(Clone)").size(), 5u);
}

// The farther enemy is made first, so choosing the one at distance 1 over the one at distance 3
// shows that the tooth goes by distance and not by order.
TEST_F(LateWeaponsTest, AToothFliesAtTheNearestEnemyBitesOnceAndGoes) {
    Enemy({-3, 0});
    const Entity nearest = Enemy({1, 0});
    Tooth& tooth = MakeTooth(1, 4, {0, 0, -4});
    // The Ref turns false once the object is destroyed, so it can still be asked after the tooth
    // is gone.
    const engine::Ref<engine::SceneObject> object = tooth.sceneObject();
    runner.advance(0.9f);  // grows in 0.5 s, shakes and waits for 0.5 s
    EXPECT_TRUE(tooth.keepRot);
    runner.advance(0.2f);
    EXPECT_FALSE(tooth.keepRot) << "launched";
    EXPECT_EQ(tooth.targetEntity, nearest);
    EXPECT_EQ(object->transform().localScale().x, 1) << "facing right";
    world().get<Position>(nearest).Value = {1, 0.5f, 1};  // it follows a moving enemy
    // Runs frame by frame for at most half a second and stops at the bite, so the hit look is
    // counted in the frame in which it appears.
    for (int frame = 0; frame < 30 && Weapons(9).empty(); ++frame) runner.step();
    const std::vector<Entity> bites = Weapons(9);
    ASSERT_EQ(bites.size(), 1u);
    const WeaponComponent& bite = Weapon(bites[0]);
    EXPECT_EQ(bite.weaponKind, 999);
    EXPECT_EQ(bite.weaponLv, 4);
    EXPECT_EQ(bite.dmg, 77);
    EXPECT_EQ(bite.range, 0.2f);
    EXPECT_EQ(bite.self, bites[0]);
    EXPECT_FALSE(bite.bloodAttack);
    EXPECT_EQ(world().get<Lifetime>(bites[0]).Value, 0.02f);
    EXPECT_LT(Vec2::distance(world().get<Position>(bites[0]).Value.xy(), {1, 0.5f}), 0.1f);
    // The bite keeps the tooth's own depth of -4, not the enemy's depth of 1; only x and y follow
    // the target.
    EXPECT_EQ(world().get<Position>(bites[0]).Value.z, -4);
    EXPECT_EQ(Played(41), 1);
    EXPECT_EQ(Named("FX_W009_hit(Clone)").size(), 1u);
    runner.advance(0.8f);
    EXPECT_FALSE(object) << "shrunk away 0.2 s after the bite";
    EXPECT_EQ(Weapons(9).size(), 1u);
}

TEST_F(LateWeaponsTest, AToothWhoseEnemyDiesInFlightShrinksAwayWithoutABite) {
    const Entity enemy = Enemy({3, 0});
    Tooth& tooth = MakeTooth(0, 2, {0, 0, -4});
    const engine::Ref<engine::SceneObject> object = tooth.sceneObject();
    // A tooth of index 0 has its target by 0.7 s, while the one of index 1 above was still waiting
    // at 0.9 s.
    runner.advance(0.7f);
    ASSERT_EQ(tooth.targetEntity, enemy);
    // The new enemy is placed before the old one dies and is closer, so it is there to be chosen
    // at the moment the target is lost.
    Enemy({0.5f, 0});  // a new enemy does not win it back
    world().destroy(enemy);
    runner.advance(1);
    EXPECT_FALSE(object);
    EXPECT_TRUE(Weapons(9).empty());
}

TEST_F(LateWeaponsTest, AnEvolvedToothHoldsOnAndBitesThreeTimesOneHundredAndOneFramesApart) {
    // The hold step is a 0.01 s timer re-armed from its own call: one step a
    // frame, so at 60 frames a second a bite comes every 101 frames (0.01 added
    // 101 times first reaches 1 in single precision).
    const Entity enemy = Enemy({0, 0});
    // The tooth stands right on its enemy, so the bites are not delayed by a flight.
    Tooth& tooth = MakeTooth(0, 6, {0, 0, -4});
    const engine::Ref<engine::SceneObject> object = tooth.sceneObject();
    std::vector<int> biteFrames;
    // Two gaps of 101 frames and a first bite within about 36 frames end near frame 238, so 400
    // frames leave room. The loop ends earlier once the tooth is gone.
    for (int frame = 0; frame < 400 && object; ++frame) {
        const std::size_t before = Weapons(9).size();
        runner.step();
        // Bites stay in the world, so a larger count means a new bite in this frame. Just the gaps
        // between these frames matter, not their absolute numbers.
        if (Weapons(9).size() > before) biteFrames.push_back(frame);
    }
    ASSERT_EQ(biteFrames.size(), 3u);
    EXPECT_EQ(biteFrames[1] - biteFrames[0], 101);
    EXPECT_EQ(biteFrames[2] - biteFrames[1], 101);
    for (const Entity bite : Weapons(9)) {
        EXPECT_TRUE(Weapon(bite).bloodAttack);
        EXPECT_EQ(Weapon(bite).weaponLv, 6);
    }
    // The evolved tooth plays sound 37 for each bite, the sound of a flower's lunge, and not the
    // 41 of a plain tooth.
    EXPECT_EQ(Played(37), 3);
    EXPECT_EQ(Played(41), 0);
    // The enemy still exists, so the third bite ended the hold and not the loss of the target.
    EXPECT_TRUE(world().exists(enemy));
    EXPECT_FALSE(object) << "gone after the third bite";

    // Its enemy dies while it holds on: it lets go and shrinks away.
    const Entity second = Enemy({2, 2});
    Tooth& holder = MakeTooth(0, 6, {2, 2, -4});
    const engine::Ref<engine::SceneObject> holding = holder.sceneObject();
    const std::size_t bitesBefore = Weapons(9).size();
    runner.advance(0.6f);
    ASSERT_EQ(Weapons(9).size(), bitesBefore + 1);
    world().destroy(second);
    // The second bite would be due 101 frames after the first, about 1.7 s, so 2.5 s is long
    // enough to show that it never comes.
    runner.advance(2.5f);
    EXPECT_FALSE(holding);
    EXPECT_EQ(Weapons(9).size(), bitesBefore + 1);
}

TEST_F(LateWeaponsTest, EveryEvolvedWeaponsLookAroundTheHero) {
    // A capture to look at: the hero with the evolved weapons' looks around it.
    engine::SceneObject& camera = engine::SceneObject::create("Main Camera");
    camera.setTag(std::string(engine::Camera::kMainCameraTag));
    camera.addComponent<engine::Camera>().setOrthographicSize(4);
    heroBase->sceneObject().addComponent<engine::SpriteRenderer>().setSprite("Heroes/Hero5");
    hero->pos = {0, 0, -1};
    Enemy({1.5f, -1.5f});
    Enemy({-2, 2});
    weapons->W001Skill(6);
    // The balls start at scale zero, so they are given full size by hand to be visible in the
    // picture.
    for (const auto& ball : weapons->w001GOList) ball->transform().setLocalScale(Vec3::one());
    for (std::size_t i = 0; i < weapons->w001List.size(); ++i) {
        // The offset is used as an angle in radians on a circle of radius 1.95: offset 0 puts a
        // ball at (1.95, 0).
        const float a = Weapon(weapons->w001List[i]).offset;
        weapons->w001GOList[i]->transform().setPosition({1.95f * std::cos(a), 1.95f * std::sin(a), 0});
    }
    // The aura is created at level 1 first, because level 6 changes an existing one.
    weapons->InsW002(1);
    weapons->InsW002(6);
    for (const char* id : {"W004", "W006", "W008", "W009"}) {
        // Own leaves just this one weapon, so each weapon has to be fired before the next is
        // owned.
        Own(id, 6);
        if (id == std::string("W004")) weapons->insW004();
        if (id == std::string("W006")) weapons->insW006();
        if (id == std::string("W008")) weapons->insW008();
        if (id == std::string("W009")) weapons->insW009();
    }
    // At 0.55 s the teeth have grown to full size and the laser is still aiming, just before its
    // shot at 0.6 s.
    runner.advance(0.55f);
    engine::UiDriver ui{runner};
    std::filesystem::create_directories("/tmp/captures");
    // This checks only that the picture could be taken; the looks themselves have to be judged by
    // eye.
    EXPECT_TRUE(ui.capture("/tmp/captures/weapons-evolved-looks.png"));
}

// The tooth is a scene object and outlives the battle world, while its target belongs to the old
// one. It must notice that the enemy is gone and end by itself.
TEST_F(LateWeaponsTest, AToothInFlightWhenTheBattleWorldIsResetShrinksAway) {
    Enemy({3, 0});
    Tooth& tooth = MakeTooth(0, 2, {0, 0, -4});
    const engine::Ref<engine::SceneObject> object = tooth.sceneObject();
    runner.advance(0.7f);
    battle().Reset();  // the end of a fight: a new, empty world
    runner.advance(1);
    EXPECT_FALSE(object);
    EXPECT_TRUE(Weapons(9).empty());
}
