/*
 * Checks weapons W001 to W004 and W006 by the entities and looks that SpawnerWeapons leaves
 * behind, along with its formulas for damage, attack period and laser angle. A typical test sets
 * the hero's place and weapon level, calls one spawn method, then reads the weapon components back
 * from the battle world and finds the looks by name. Delayed effects appear only once the runner
 * moves the clock, so such checks often come just before and just after the due time. Expected
 * damage mostly comes from the fixture's Damage, which takes a weapon row and a level.
 */
#include "battle/world/SpawnerWeapons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "tests/battle/world/WeaponsFixture.h"

using namespace game;
using namespace game::testing;
using engine::Entity;
using engine::Vec2;
using engine::Vec3;

namespace {

class SpawnerWeaponsTest : public WeaponsFixture {};

// Reads of the hero's position, to see how often the laser follows the hero.
class CountingHeroManager : public RecordingBattleHeroManager {
public:
    Vec3 POS() const override {
        ++reads;
        return pos;
    }
    // Mutable because the overridden POS is const and still has to count its calls.
    mutable int reads = 0;
};

}  // namespace

// The star factor equals the level up to 5, and level 6 counts as 7: 0.5 x 100 x 7 = 350. The
// product is cut, not rounded, so 9.9 becomes 9.
TEST_F(SpawnerWeaponsTest, DamageIsTheRateTimesOneStarTimesTheStarFactorTruncated) {
    const struct {
        float rate;
        int oneStar, level, damage;
    } cases[] = {
        {0.5f, 100, 1, 50}, {0.5f, 100, 5, 250}, {0.5f, 100, 6, 350},  // level 6 counts 7
        {0.3f, 33, 1, 9},   {0.3f, 33, 6, 69},                         // 9.9 and 69.3 truncate
        {1.2f, 0, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rate << " x " << c.oneStar << " at level " << c.level);
        EXPECT_EQ(SpawnerWeapons::WeaponDamage(c.rate, c.oneStar, c.level), c.damage);
    }
    // FullDamage takes only a row and a level and gets the one-star damage from the hero base, so
    // that is set first: 0.3 x 33 x 7 = 69.3, cut to 69.
    heroBase->heroOneStarDmg = 33;
    EXPECT_EQ(SpawnerWeapons::FullDamage(5, 6), 69) << "the aura's row rate is 0.3";
    // The capture has to exist before the call to catch its message. An unknown row yields 0
    // damage and an error in the log.
    engine::LogCapture log;
    EXPECT_EQ(SpawnerWeapons::FullDamage(999, 1), 0);
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "weapon row 999"));
}

// The period is the base times (1 - 0.1 x speed level): 8 s at level 2 gives 8 x 0.8 = 6.4 s, and
// 3 s at level 5 gives 1.5 s.
TEST_F(SpawnerWeaponsTest, AttackSpeedShortensPeriodsByATenthPerLevel) {
    const struct {
        int speedLevel;
        float base, period;
    } cases[] = {{0, 8, 8}, {2, 8, 6.4f}, {5, 3, 1.5f}, {1, 5, 4.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speedLevel);
        GlabolData::MoreAckSpdLv = c.speedLevel;
        EXPECT_FLOAT_EQ(SpawnerWeapons::finalAttackCD(c.base), c.period);
    }
}

// Two values are read at different moments: the period when insWeaponChecker starts the timers,
// the weapon level at each volley. The test changes both after the start to tell them apart.
TEST_F(SpawnerWeaponsTest, TimersFireAfterOneSecondThenByTheStartsAttackSpeedAndReadTheLevelEachShot) {
    GlabolData::MoreAckSpdLv = 2;  // W003 every 6.4 s
    weapons->insWeaponChecker();
    GlabolData::MoreAckSpdLv = 0;  // a later pick leaves the periods alone
    Own("W003", 1);
    // The two steps end at 0.95 s and 1.05 s, on either side of the first volley at 1 s.
    runner.advance(0.95f);
    EXPECT_TRUE(Weapons(3).empty());
    runner.advance(0.1f);
    ASSERT_EQ(Weapons(3).size(), 1u) << "first volley after 1 s";

    Own("W003", 2);  // the card raises it: the next volley has two swords
    // The clock goes from 1.05 s to 7.35 s and then to 7.5 s, around the second volley at 1 + 6.4
    // = 7.4 s. Had the later attack speed of 0 counted, the period would be 8 s and nothing would
    // come yet.
    runner.advance(6.3f);
    EXPECT_EQ(Weapons(3).size(), 1u);
    runner.advance(0.15f);
    const std::vector<Entity> swords = Weapons(3);
    ASSERT_EQ(swords.size(), 3u) << "second volley at 7.4 s";
    EXPECT_EQ(Weapon(swords[2]).weaponLv, 2);

    // The next volley would be due at 13.8 s and the clock runs on to 13.9 s, so an unchanged
    // count shows that the timer fired without effect.
    hero->HeroWeapons = {{"J005", 1, 0}};  // no secondary weapon: the timers do nothing
    runner.advance(6.4f);
    EXPECT_EQ(Weapons(3).size(), 3u);
}

// Each call throws the old ring away and builds a new one of level + 1 balls, so level 1 has two
// and level 6 has seven. The entities in w001List and the looks in w001GOList run in parallel:
// index i is the same ball in both.
TEST_F(SpawnerWeaponsTest, OrbitBallsAreRebuiltWithOneMoreBallPerLevel) {
    hero->pos = {1, -1, -1};
    for (int lv = 1; lv <= 6; ++lv) {
        SCOPED_TRACE(lv);
        weapons->W001Skill(lv);
        const std::vector<Entity> balls = weapons->w001List;
        ASSERT_EQ(balls.size(), static_cast<std::size_t>(lv + 1));
        // Both sides are compared in index order, so the order in which w001List was filled does
        // not matter.
        const auto byIndex = [](Entity x, Entity y) { return x.index < y.index; };
        std::vector<Entity> listed = balls;
        std::sort(listed.begin(), listed.end(), byIndex);
        ASSERT_EQ(Weapons(1), listed) << "the earlier balls are gone";
        ASSERT_EQ(weapons->w001GOList.size(), balls.size());
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const WeaponComponent& ball = Weapon(balls[i]);
            EXPECT_EQ(ball.weaponKind, 0);
            EXPECT_EQ(ball.weaponLv, lv);
            EXPECT_EQ(ball.spd, 4);
            EXPECT_EQ(ball.dmg, Damage(3, lv));
            EXPECT_EQ(ball.range, 0.5f);
            // w1Pos is indexed by the number of balls, and dividing by that number spaces them
            // evenly. At level 1 ball 0 has offset 0 and ball 1 has half of w1Pos[2].
            EXPECT_FLOAT_EQ(ball.offset, SpawnerWeapons::w1Pos[static_cast<std::size_t>(lv + 1)] /
                                             static_cast<float>(lv + 1) * static_cast<float>(i));
            EXPECT_EQ(ball.radius, lv == 6 ? 1.5f : 1.0f);
            EXPECT_EQ(ball.self, balls[i]);
            EXPECT_TRUE(ball.repelFx);
            EXPECT_TRUE(ball.willPlayFx);
            // The balls start two units above the hero: y goes from -1 to 1, while x and z are the
            // hero's.
            EXPECT_EQ(world().get<Position>(balls[i]).Value, (Vec3{1, 1, -1}));
            EXPECT_EQ(world().get<Rotation>(balls[i]).Value, Quaternion::identity());
            EXPECT_EQ(world().get<TurnableComponent>(balls[i]).state, 0);
            const engine::Ref<engine::SceneObject> look =
                world().get<EntityGameObjectComponent>(balls[i]).gameobject;
            ASSERT_TRUE(look);
            EXPECT_EQ(look, weapons->w001GOList[i]);
            EXPECT_EQ(look->name(), lv == 6 ? "zhuanzhuanqiu_2(Clone)" : "zhuanzhuanqiu_1(Clone)");
            EXPECT_EQ(look->transform().localScale(), Vec3{}) << "the turn cycle grows it";
        }
        // Both names are counted together, so a look left over from level 5 would show at level 6,
        // where the name changes. No frame runs in between, so the old looks must be gone when
        // W001Skill returns.
        EXPECT_EQ(Named("zhuanzhuanqiu_1(Clone)").size() + Named("zhuanzhuanqiu_2(Clone)").size(),
                  static_cast<std::size_t>(lv + 1));
    }
}

// The first call creates the aura and the later ones change the same entity in place, so the
// handle taken at level 1 stays good for the whole loop.
TEST_F(SpawnerWeaponsTest, TheAuraSitsOnTheHeroGrowsAQuarterPerLevelAndFilesNoWeaponFromLevelTwo) {
    hero->pos = {2, 3, -1};
    weapons->InsW002(1);
    EXPECT_EQ(Played(28), 1);
    const std::vector<Entity> first = Weapons(2);
    ASSERT_EQ(first.size(), 1u);
    const Entity aura = first[0];
    EXPECT_EQ(world().get<Position>(aura).Value, (Vec3{2, 3, -5}));
    EXPECT_TRUE(world().has<FollowTag>(aura));
    for (int lv = 1; lv <= 6; ++lv) {
        SCOPED_TRACE(lv);
        if (lv > 1) weapons->InsW002(lv);
        const WeaponComponent& weapon = Weapon(aura);
        // With its id at 0 from level 2 on, the aura no longer turns up in Weapons(2). That is why
        // the test keeps the entity instead of searching again.
        EXPECT_EQ(weapon.weaponId, lv == 1 ? 2 : 0);
        EXPECT_EQ(weapon.weaponKind, 2);
        EXPECT_EQ(weapon.weaponLv, lv);
        EXPECT_EQ(weapon.dmg, Damage(5, lv));
        // The range grows from 1 at level 1 through 1.25 at level 2 to 2.25 at level 6.
        EXPECT_FLOAT_EQ(weapon.range, 1 + 0.25f * static_cast<float>(lv - 1));
        EXPECT_EQ(weapon.self, aura);
        EXPECT_TRUE(weapon.IsNearAttack);
        ASSERT_TRUE(weapons->rangeFxGO);
        EXPECT_EQ(weapons->rangeFxGO->name(), lv == 6 ? "FX_Range_2(Clone)" : "FX_Range_1(Clone)");
        EXPECT_EQ(weapons->rangeFxGO->transform().parent(), &heroBase->transform());
        EXPECT_EQ(weapons->rangeFxGO->transform().localPosition(), (Vec3{0, 0, 1}));
        // From level 2 on the look is scaled to the weapon's range, so the ring on screen matches
        // the reach.
        if (lv > 1) {
            EXPECT_FLOAT_EQ(weapons->rangeFxGO->transform().localScale().x, weapon.range);
        }
    }
    EXPECT_TRUE(Named("FX_Range_1(Clone)").empty()) << "the evolved look replaces the first";
    EXPECT_EQ(Played(28), 1) << "only the first pick sounds";
}

// The number of swords equals the level up to 5 and stays at 5 for level 6, which gets faster
// swords and a larger share of the damage instead.
TEST_F(SpawnerWeaponsTest, SwordsPerLevelWithHalfDamageAndAFiveSecondLook) {
    for (int lv = 1; lv <= 6; ++lv) {
        SCOPED_TRACE(lv);
        hero->pos = {static_cast<float>(lv), 0, -1};
        Own("W003", lv);
        // Swords of earlier levels stay in the world, so each round looks only at those added
        // since this count. The hero also moves every round, so a sword at an old place would be
        // noticed.
        const std::size_t before = Weapons(3).size();
        weapons->insW003();
        const std::vector<Entity> all = Weapons(3);
        ASSERT_EQ(all.size() - before, static_cast<std::size_t>(lv == 6 ? 5 : lv));
        // The damage is cut twice: once for the full value and again after taking the share. A
        // full damage of 69 would give 34 at half and 51 at three quarters.
        const int full = Damage(7, lv);
        for (std::size_t k = before; k < all.size(); ++k) {
            const WeaponComponent& sword = Weapon(all[k]);
            EXPECT_EQ(sword.weaponKind, 3);
            EXPECT_EQ(sword.weaponLv, lv);
            EXPECT_EQ(sword.spd, lv == 6 ? 8 : 5);
            EXPECT_EQ(sword.dmg, static_cast<int>(static_cast<float>(full) * (lv == 6 ? 0.75f : 0.5f)));
            EXPECT_EQ(sword.range, 0.3f);
            EXPECT_EQ(sword.self, all[k]);
            EXPECT_EQ(world().get<Position>(all[k]).Value, hero->pos);
            EXPECT_EQ(world().get<Scale>(all[k]).Value, Vec3::one());
            EXPECT_TRUE(world().has<Rotation>(all[k]));
            const EntityGameObjectComponent& link = world().get<EntityGameObjectComponent>(all[k]);
            ASSERT_TRUE(link.gameobject);
            EXPECT_EQ(link.gameobject->name(), lv == 6 ? "FX_feijian_2(Clone)" : "FX_feijian_1(Clone)");
            EXPECT_TRUE(link.desSelf);
            EXPECT_EQ(link.destroyTime, 5);
        }
    }
    // One sound per volley, not per sword: levels 1 to 5 throw 15 swords but play sound 29 five
    // times.
    EXPECT_EQ(Played(29), 5);
    EXPECT_EQ(Played(30), 1);
}

// Targets are taken in the order the enemies were made, not by distance: at level 1 the enemy at
// 3.99 is struck although five others are closer. Fences and enemies at exactly 4 are passed over.
TEST_F(SpawnerWeaponsTest, StrikesHitTheFirstEnemiesWithinFourInWorldOrderAfterADelay) {
    hero->pos = {0, 0, -1};
    Enemy({1, 0}, true);  // a fence is never struck
    const Entity a = Enemy({3.99f, 0});
    Enemy({4, 0});  // not below 4
    const Entity b = Enemy({0, -2});
    const Entity c = Enemy({-1, 1});
    const Entity d = Enemy({0.5f, 0.5f});
    const Entity e = Enemy({-0.5f, 0.5f});
    Enemy({0.2f, 0.2f});  // a sixth in reach: one more than the most strikes
    const struct {
        int lv;
        std::vector<Entity> struck;
    } cases[] = {{1, {a}}, {2, {a, b}}, {5, {a, b, c, d, e}}, {6, {a, b, c, d, e}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.lv);
        // Strikes of the previous case would be counted with the new ones, so they are removed
        // first.
        for (const Entity old : Weapons(4)) world().destroy(old);
        Own("W004", k.lv);
        const int soundsBefore = Played(34);
        weapons->insW004();
        EXPECT_EQ(Played(34), soundsBefore + 1);
        // The looks appear at once, before the strikes themselves. Looks of an earlier case may
        // still share the name, so the new ones are counted from the end: with three looks and two
        // struck enemies, the first new one is at index 1.
        const std::vector<engine::SceneObject*> looks =
            Named(k.lv == 6 ? "liedian_2(Clone)" : "liedian_1(Clone)");
        ASSERT_GE(looks.size(), k.struck.size());
        const Vec3 firstTarget = world().get<Position>(k.struck[0]).Value;
        EXPECT_EQ(looks[looks.size() - k.struck.size()]->transform().position(),
                  (Vec3{firstTarget.x, firstTarget.y, 2}));
        runner.advance(0.1f);
        EXPECT_TRUE(Weapons(4).empty()) << "the strike waits 0.15 s";
        runner.advance(0.1f);
        const std::vector<Entity> strikes = Weapons(4);
        ASSERT_EQ(strikes.size(), k.struck.size());
        // The strikes may come in another order than their targets, so the places are sorted on
        // both sides before comparing.
        std::vector<std::tuple<float, float>> struckAt, strikesAt;
        for (std::size_t i = 0; i < strikes.size(); ++i) {
            const Vec3 at = world().get<Position>(strikes[i]).Value;
            const Vec3 target = world().get<Position>(k.struck[i]).Value;
            strikesAt.emplace_back(at.x, at.y);
            struckAt.emplace_back(target.x, target.y);
            EXPECT_EQ(at.z, 1) << "on the enemy";
        }
        std::sort(strikesAt.begin(), strikesAt.end());
        std::sort(struckAt.begin(), struckAt.end());
        EXPECT_EQ(strikesAt, struckAt);
        for (std::size_t i = 0; i < strikes.size(); ++i) {
            const WeaponComponent& strike = Weapon(strikes[i]);
            EXPECT_EQ(strike.weaponKind, 999);
            EXPECT_EQ(strike.weaponLv, k.lv);
            EXPECT_EQ(strike.dmg, Damage(9, k.lv));
            EXPECT_EQ(strike.range, k.lv == 6 ? 1.0f : 0.5f);
            EXPECT_EQ(strike.repelPower, 5);
            EXPECT_EQ(strike.self, strikes[i]);
            EXPECT_EQ(world().get<Lifetime>(strikes[i]).Value, 0.1f);
            EXPECT_FALSE(world().get<EntityGameObjectComponent>(strikes[i]).gameobject);
        }
    }
    // No enemy in reach: no strike, but the sound.
    battle().Reset();
    battle().LoadTemplates(GAME_SOURCE_DIR "/data/templates");
    spawner->ConvertTemplates();
    Enemy({5, 5});
    const int soundsBefore = Played(34);
    weapons->insW004();
    runner.advance(0.3f);
    EXPECT_TRUE(Weapons(4).empty());
    EXPECT_EQ(Played(34), soundsBefore + 1);
}

// The angle runs anticlockwise from straight up, in degrees: left is 90, down 180, right 270.
// Straight up comes out as 360, not 0.
TEST_F(SpawnerWeaponsTest, TheLaserAngleTurnsUpOntoTheAim) {
    const struct {
        Vec2 aim;
        float angle;
    } cases[] = {{{0, 1}, 360}, {{1, 0}, 270}, {{-1, 0}, 90}, {{0, -1}, 180}, {{-1, 1}, 45}, {{1, 1}, 315}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.aim.x << ", " << c.aim.y);
        // The aim is brought to length 1 first, so (-1, 1) goes in as about (-0.71, 0.71) and
        // gives 45.
        EXPECT_NEAR(SpawnerWeapons::Angle(c.aim / c.aim.length()), c.angle, 1e-3f);
    }
}

// One laser goes through three stages: it aims for 0.6 s with only a look, then adds the weapon
// entity, and the look lasts 1.5 s more. The stick is scaled to length 1 for the direction, so (3,
// -4) with length 5 becomes (0.6, -0.8).
TEST_F(SpawnerWeaponsTest, TheLaserAimsForAMomentThenFiresAlongTheStick) {
    const struct {
        int lv;
        Vec2 stick;
        Vec2 direction;
    } cases[] = {
        {1, {0, 1}, {0, 1}},
        {3, {3, -4}, {0.6f, -0.8f}},
        {5, {-1, 0}, {-1, 0}},
        {6, {0, 0}, {1, 0}},  // a stick at rest aims right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lv);
        hero->pos = {1, 2, -1};
        joystick->lastAmount = c.stick;
        Own("W006", c.lv);
        weapons->insW006();
        ASSERT_TRUE(weapons->leiseFx);
        const engine::Ref<engine::SceneObject> look = weapons->leiseFx;
        EXPECT_EQ(look->name(), c.lv == 6 ? "FX_W006_projectile_2(Clone)" : "FX_W006_projectile_1(Clone)");
        // Levels 1 to 5 share one look that widens by half per level, to 2 at level 3 and 3 at
        // level 5. The evolved look keeps scale 1.
        EXPECT_FLOAT_EQ(look->transform().localScale().x,
                        c.lv == 6 ? 1 : 1 + 0.5f * static_cast<float>(c.lv - 1));

        runner.advance(0.3f);
        hero->pos = {-1, 0, -1};  // the look follows the hero while it aims
        runner.advance(0.2f);
        EXPECT_EQ(look->transform().position(), hero->pos);
        EXPECT_TRUE(Weapons(6).empty());
        runner.advance(0.12f);
        const std::vector<Entity> shots = Weapons(6);
        ASSERT_EQ(shots.size(), 1u) << "fired 0.6 s after the start";
        const WeaponComponent& shot = Weapon(shots[0]);
        EXPECT_EQ(shot.weaponKind, 888);
        EXPECT_EQ(shot.weaponLv, c.lv);
        EXPECT_EQ(shot.spd, 8);
        EXPECT_EQ(shot.dmg, Damage(11, c.lv));
        EXPECT_EQ(shot.range, c.lv == 6 ? 0.75f : 0.5f);
        EXPECT_EQ(shot.self, shots[0]);
        EXPECT_NEAR(shot.direction.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(shot.direction.y, c.direction.y, 1e-5f);
        EXPECT_EQ(shot.direction.z, 0);
        EXPECT_EQ(world().get<Position>(shots[0]).Value, hero->pos);
        EXPECT_EQ(world().get<Lifetime>(shots[0]).Value, 0.5f);
        EXPECT_TRUE(world().has<Rotation>(shots[0]));
        EXPECT_FALSE(world().get<EntityGameObjectComponent>(shots[0]).gameobject);
        // The look is no child of the hero, so it stays on him only because its position is set
        // again and again.
        EXPECT_EQ(look->transform().parent(), nullptr);
        EXPECT_FLOAT_EQ(look->transform().localEulerAngles().z, SpawnerWeapons::Angle(c.direction));

        hero->pos = {0, 1, -1};  // and after the shot until it goes
        runner.advance(1.3f);
        ASSERT_TRUE(look);
        EXPECT_EQ(look->transform().position(), hero->pos);
        runner.advance(0.3f);
        EXPECT_FALSE(look) << "gone 1.5 s after the shot";
        // The shot is still in the world although its lifetime of 0.5 s is over, so it is removed
        // by hand to keep the next case at one shot.
        world().destroy(shots[0]);
    }
    EXPECT_EQ(Played(35), 4);
    // Own leaves W004 as the hero's only weapon, so the level found for W006 is 0 and no look is
    // made.
    Own("W004", 1);
    weapons->insW006();
    EXPECT_EQ(weapons->lvW6, 0);
    EXPECT_FALSE(weapons->leiseFx) << "not owned: no laser";
}

TEST_F(SpawnerWeaponsTest, TheLaserFollowsTheHeroOnEveryElapsedTwoThousandthOfASecond) {
    // A follow step shorter than a frame catches up: 500 steps a second at any frame rate.
    CountingHeroManager& counting = InstallFake<CountingHeroManager>("CountingHeroManager");
    // The fake is a new object, so it gets the hero base and the weapon directly.
    counting.heroBase = heroBase;
    counting.HeroWeapons = {{"W006", 1, 0}};
    weapons->insW006();
    // Counting starts at 0.05 s and ends 30 frames later at about 0.55 s, still before the shot at
    // 0.6 s, so only the aiming is measured.
    runner.advance(0.05f);
    const int atStart = counting.reads;
    for (int frame = 0; frame < 30; ++frame) runner.step();
    // Half a second at 500 steps makes 250 reads, a little over eight per frame. The margin of one
    // covers a step that falls on the edge of the window.
    EXPECT_NEAR(counting.reads - atStart, 250, 1) << "half a second of aiming";
}
