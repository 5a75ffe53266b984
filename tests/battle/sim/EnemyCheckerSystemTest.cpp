/*
 * Checks what happens when weapons and the hero meet enemies: damage and its bonuses, attack
 * timing, range, cooldown, slowing, knock-back, kill rewards and body contact. Most tests build a
 * new BattleSim for each case, set the hero's abilities, place enemies and weapons, and run one
 * step. They then read the outcome from enemy components, the digits on screen and the call logs
 * of the hero objects. The attack window test calls InAttackWindow directly, without a simulation.
 * Distances matter throughout, since an enemy within 0.3 of the hero also triggers the contact
 * rules.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/sim/HitRules.h"
#include "tests/battle/sim/BattleSim.h"

using namespace game;
using namespace game::testing;

namespace {

const engine::Vec3 kEnemyAt{1, 0, 1};  // 1 from the hero: no contact

int CardDamage(const BattleSim& sim, const std::string& id) {
    for (const LvupItem& card : sim.heroManager.HeroWeapons) {
        if (card.WeaponID == id) return card.TotalDmg;
    }
    // No expected total is negative, so a missing card fails the comparison and cannot pass for a
    // card with no damage.
    return -1;
}

}  // namespace

// Each row sets only the inputs named by its label, and results drop their fraction. A damage
// level adds 8 %: 101 at level 3 is 101 * 1.24 = 125.24, so 125. This levelled value is what the
// statistics count, while crits and percentage bonuses raise only the hit.
TEST(EnemyCheckerSystemTest, TheDamageChain) {
    const struct Case {
        const char* name;
        int dmg, moreDmgLv;
        float crit, critDmg;
        // Hits already made before this one, so 4 and 9 make the coming hit the fifth and the
        // tenth, which double when abilityCrit is set; 2 makes it the third, which does not.
        int abilityCrit, attackTimes, fullHp, moreDmgFullHp;
        bool enemyAtFullHp;
        float moreDmgPer;
        bool skill, blood;
        int enemyHp;
        // Full value of the hit as drawn on screen. It is not capped by the enemy's health: 100
        // against 60 left still shows 100.
        int hit;
        bool critMark;
        // stat is the damage added to the statistics and steal the health given back, 5 % of the
        // health really taken: 100 gives 5, a kill with 60 left gives 3, and one with 10 left
        // gives 0.5, which drops to 0. The row that crits and doubles shows that the fraction is
        // dropped in between: 101 * 1.5 becomes 151 and then 302, not 303. In the last bonus row
        // the crit hit is 108 * 1.5 * 2 = 324; compounding all percentages on it would give about
        // 509, not 402.
        int stat, steal;
    } cases[] = {
        {"plain", 100, 0, 0, 0, 0, 0, 0, 0, true, 0, false, false, 1000, 100, false, 100, 0},
        {"damage level", 101, 3, 0, 0, 0, 0, 0, 0, true, 0, false, false, 1000, 125, false, 125, 0},
        {"damage level in single precision", 100, 1, 0, 0, 0, 0, 0, 0, true, 0, false, false, 1000, 108,
         false, 108, 0},
        {"crit roll", 101, 0, 99, 1.5f, 0, 0, 0, 0, true, 0, false, false, 1000, 151, true, 101, 0},
        {"no random crit at 0", 101, 0, 0, 3, 0, 0, 0, 0, true, 0, false, false, 1000, 101, false, 101, 0},
        {"fifth hit doubles", 100, 0, 0, 0, 1, 4, 0, 0, true, 0, false, false, 1000, 200, true, 100, 0},
        {"third hit does not", 100, 0, 0, 0, 1, 2, 0, 0, true, 0, false, false, 1000, 100, false, 100, 0},
        {"crit then fifth hit", 101, 0, 99, 1.5f, 1, 9, 0, 0, true, 0, false, false, 1000, 302, true, 101, 0},
        {"+10 %", 105, 0, 0, 0, 0, 0, 1, 0, true, 0, false, false, 1000, 115, false, 105, 0},
        {"+30 % at full health", 105, 0, 0, 0, 0, 0, 0, 1, true, 0, false, false, 1000, 136, false, 105, 0},
        {"+30 % not at full health", 105, 0, 0, 0, 0, 0, 0, 1, false, 0, false, false, 1000, 105, false, 105,
         0},
        {"extra fraction of the crit hit", 100, 0, 99, 2, 0, 0, 0, 0, true, 0.5f, false, false, 1000, 300,
         true, 100, 0},
        {"extra fraction in single precision", 10, 0, 0, 0, 0, 0, 0, 0, true, 0.7f, false, false, 1000, 17,
         false, 10, 0},
        {"every bonus", 100, 1, 99, 1.5f, 1, 4, 1, 1, true, 0.1f, false, false, 1000, 402, true, 108, 0},
        {"skill weapon counts the base", 50, 0, 99, 2, 0, 0, 0, 0, true, 0, true, false, 1000, 100, true, 50,
         0},
        {"life steal of a hit", 100, 0, 0, 0, 0, 0, 0, 0, true, 0, false, true, 1000, 100, false, 100, 5},
        {"life steal of a kill: what was left", 100, 0, 0, 0, 0, 0, 0, 0, true, 0, false, true, 60, 100,
         false, 100, 3},
        {"a kill with 10 left heals nothing", 1000, 0, 0, 0, 0, 0, 0, 0, true, 0, false, true, 10, 1000,
         false, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSim sim;
        // These two are static and outlive the simulation, so each case writes both, even when the
        // value is 0.
        GlabolData::MoreDmgLv = c.moreDmgLv;
        GlabolData::MoreDmgPer = c.moreDmgPer;
        sim.heroManager.Crit = c.crit;
        sim.heroManager.CritDmg = c.critDmg;
        sim.heroManager.AbilityCrit = c.abilityCrit;
        sim.heroManager.MainWeaponAttackTimes = c.attackTimes;
        sim.heroManager.AbilityFullHp = c.fullHp;
        sim.heroManager.AbilityMoreDmgFullHp = c.moreDmgFullHp;
        const Entity enemy = sim.Enemy(kEnemyAt, c.enemyHp);
        // Raising the maximum by one makes the enemy count as hurt without changing its health, so
        // the expected remaining health needs no special case.
        if (!c.enemyAtFullHp) sim.Stats(enemy).MaxHp = c.enemyHp + 1;
        WeaponComponent weapon = BattleSim::Blade(c.dmg);
        weapon.isSkillWeapon = c.skill;
        weapon.bloodAttack = c.blood;
        sim.Weapon(kEnemyAt, weapon);

        sim.Step();
        // The whole string is compared, so a second hit in the same step would add digits and
        // fail.
        EXPECT_EQ(sim.Digits(), std::to_string(c.hit));
        EXPECT_EQ(sim.All<CritTag>().size(), c.critMark ? 1u : 0u);
        const bool killed = c.hit >= c.enemyHp;
        EXPECT_EQ(sim.world.exists(enemy), !killed);  // the dead go in the same frame
        if (!killed) {
            EXPECT_EQ(sim.Stats(enemy).Hp, c.enemyHp - c.hit);
        }
        // Skill weapons add to one common total, other weapons to the card that carries their id.
        EXPECT_EQ(c.skill ? sim.heroManager.SkillTotalDmg : CardDamage(sim, "J001"), c.stat);
        // The two checks together ask for exactly one call with the right amount, and for no call
        // at all when the amount is 0.
        EXPECT_EQ(sim.heroManager.log.contains("AddHp(" + std::to_string(c.steal) + ")"), c.steal != 0);
        EXPECT_EQ(sim.heroManager.log.count("AddHp"), c.steal != 0 ? 1 : 0);
    }
}

// The window depends on the fraction of the second, so 12.95 behaves like 0.95. Its limits are
// single-precision values compared with a double: 0.4f is slightly above 0.4, so 0.4 misses, and
// 0.9f is slightly below 0.9, so 0.89999998 already hits. Near weapons have both windows, halo
// weapons only the late one.
TEST(EnemyCheckerSystemTest, AttackWindowsOfNearAndHaloWeapons) {
    const struct {
        double f;
        bool nearHits, haloHits;
    } cases[] = {
        {0.0, true, true},
        {0.3, false, false},
        {0.4, false, false},  // 0.4 is below 0.4f
        {0.4000000059604645, true, false},
        {0.45, true, false},
        {0.5, true, false},
        {0.6, false, false},
        {0.89999998, true, true},
        {0.95, true, true},
        {12.95, true, true},
    };
    WeaponComponent nearWeapon;
    nearWeapon.IsNearAttack = true;
    WeaponComponent halo;
    halo.isHaloAttack = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "f = " << c.f);
        EXPECT_EQ(InAttackWindow(nearWeapon, c.f), c.nearHits);
        EXPECT_EQ(InAttackWindow(halo, c.f), c.haloHits);
        // A weapon with neither flag has no window and may hit at each of these times.
        EXPECT_TRUE(InAttackWindow(WeaponComponent{}, c.f));
    }
}

TEST(EnemyCheckerSystemTest, DigitColourFollowsTheWeaponLevel) {
    const struct {
        int lv;
        // Colours change at levels 2, 4 and 5; levels below 2 stay white, and 9 shows that higher
        // levels keep the red of level 5.
        engine::Color color;
    } cases[] = {{0, {1, 1, 1, 1}},         {1, {1, 1, 1, 1}},         {2, {0.95f, 0.58f, 0, 1}},
                 {3, {0.95f, 0.58f, 0, 1}}, {4, {0.97f, 0.29f, 0, 1}}, {5, {1, 0, 0, 1}},
                 {9, {1, 0, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lv);
        BattleSim sim;
        sim.Enemy(kEnemyAt, 1000);
        // A damage of 7 gives a single digit, so there is exactly one sprite whose colour can be
        // read.
        WeaponComponent weapon = BattleSim::Blade(7);
        weapon.weaponLv = c.lv;
        sim.Weapon(kEnemyAt, weapon);
        sim.Step();
        const std::vector<Entity> digits = sim.All<TextTag>();
        ASSERT_EQ(digits.size(), 1u);
        EXPECT_EQ(sim.world.get<SpriteSheetAnimation_Data>(digits[0]).color, c.color);
    }
}

TEST(EnemyCheckerSystemTest, OneDamagingHitPerCooldownAndUsedUpWeaponsStillHitThisFrame) {
    BattleSim sim;
    const Entity first = sim.Enemy(kEnemyAt, 1000);
    // Stands 0.1 beside the first enemy, so that one weapon reaches both in the same pass.
    const Entity second = sim.Enemy({1.1f, 0, 1}, 1000);
    WeaponComponent dart = BattleSim::Blade(100);
    // Marks the weapon to be removed on touch. The removal is only recorded during the pass, so
    // the dart can still hit the second enemy before it goes.
    dart.desSelfWhenTouch = true;
    const Entity used = sim.Weapon(kEnemyAt, dart);
    sim.Weapon(kEnemyAt, BattleSim::Blade(100));

    sim.Step();
    EXPECT_EQ(sim.Stats(first).Hp, 900);   // the second weapon skipped: cooldown
    EXPECT_EQ(sim.Stats(second).Hp, 900);  // the dart hit it before playback
    EXPECT_FALSE(sim.world.exists(used));
    EXPECT_GT(sim.Fx(first).recoverTime, 0);

    // The cooldown of 0.2 s holds the next hit back, then it lands.
    sim.Steps(10);
    EXPECT_EQ(sim.Stats(first).Hp, 900);
    sim.Steps(3);
    EXPECT_EQ(sim.Stats(first).Hp, 800);
}

// The touch point is the weapon position minus touchOffset: from (0.3, 0.4) the offset (0.3, 0.4)
// leads to the enemy at the origin. Adding it would give (0.6, 0.8) and miss.
TEST(EnemyCheckerSystemTest, RangeIsStrictAndMeasuredFromTheTouchPoint) {
    const struct {
        const char* name;
        engine::Vec3 weaponAt;
        engine::Vec2 touchOffset;
        float range;
        bool hits;
    } cases[] = {
        {"exactly at range", {0.3f, 0.4f, 0}, {0, 0}, 0.5f, false},
        {"just inside", {0.3f, 0.4f, 0}, {0, 0}, 0.5001f, true},
        {"depth does not count", {0, 0, 40}, {0, 0}, 0.01f, true},
        {"offset moves the touch point onto the enemy", {0.3f, 0.4f, 0}, {0.3f, 0.4f}, 0.01f, true},
        {"offset moves it away", {0, 0, 0}, {-1, 0}, 0.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSim sim;
        // Moves the hero away from the enemy at the origin, so that body contact cannot take part
        // in the result.
        sim.heroManager.pos = {5, 5, -1};
        const Entity enemy = sim.Enemy({0, 0, 1}, 1000);
        WeaponComponent weapon = BattleSim::Blade(10, c.range);
        weapon.touchOffset = c.touchOffset;
        sim.Weapon(c.weaponAt, weapon);
        sim.Step();
        EXPECT_EQ(sim.Stats(enemy).Hp < 1000, c.hits);
    }
}

TEST(EnemyCheckerSystemTest, SlowingWeaponsOnlySlowAndFencesResistWeapons) {
    BattleSim sim;
    const Entity slowed = sim.Enemy(kEnemyAt, 1000);
    // Stands as far from the hero as the slowed enemy but away from the weapons, which makes it
    // the measure for normal speed.
    const Entity twin = sim.Enemy({0, 1, 1}, 1000);
    WeaponComponent frost = BattleSim::Blade(100);
    frost.isSlowdownWeapon = true;
    sim.Weapon(kEnemyAt, frost);
    const Entity fence = sim.Enemy({-1, 0, 1}, 1000);
    // The fence flag alone turns the weapon away: health, cooldown and digits all stay untouched.
    sim.Stats(fence).IsFence = true;
    sim.Weapon({-1, 0, 0}, BattleSim::Blade(100));

    sim.Step();
    EXPECT_TRUE(sim.Fx(slowed).isSlowdowning);
    EXPECT_EQ(sim.Stats(slowed).Hp, 1000);
    EXPECT_FALSE(sim.Fx(slowed).isRepeling);
    EXPECT_EQ(sim.Stats(fence).Hp, 1000);
    EXPECT_EQ(sim.Fx(fence).recoverTime, 0);
    EXPECT_EQ(sim.Digits(), "");
    // From the next frame on the slowed enemy walks at half the speed of its twin.
    sim.world.add(slowed, MoveForward{20, false});
    sim.world.add(twin, MoveForward{20, false});
    // Copies, not references: the step below changes the stored positions.
    const engine::Vec3 slowedFrom = sim.Pos(slowed);
    const engine::Vec3 twinFrom = sim.Pos(twin);
    sim.Step();
    const float slowStep = engine::Vec3::distance(slowedFrom, sim.Pos(slowed));
    const float fullStep = engine::Vec3::distance(twinFrom, sim.Pos(twin));
    EXPECT_NEAR(slowStep, fullStep / 2, 1e-6f);
}

TEST(EnemyCheckerSystemTest, KnockBackPointsFromTheHeroAndNeverNaN) {
    const struct {
        engine::Vec3 enemyAt;
        engine::Vec3 dire;
    } cases[] = {
        {{3, 4, 1}, {0.6f, 0.8f, 0}}, {{0, 0, 1}, {0, 0, 0}},  // on the hero: no direction
    };
    for (const auto& c : cases) {
        BattleSim sim;
        sim.heroManager.pos = {0, 0, -1};
        // Outside tank mode, contact hurts the hero and not the enemy, so the enemy standing on
        // the hero is hit by the weapon alone.
        sim.heroManager.TankSwitch = false;
        const Entity enemy = sim.Enemy(c.enemyAt, 100000);
        WeaponComponent weapon = BattleSim::Blade(10);
        weapon.repelPower = 3;
        sim.Weapon(c.enemyAt, weapon);
        sim.Step();
        const EnemyFxComponent& fx = sim.Fx(enemy);
        EXPECT_TRUE(fx.isRepeling);
        EXPECT_FLOAT_EQ(fx.repelDire.x, c.dire.x);
        EXPECT_FLOAT_EQ(fx.repelDire.y, c.dire.y);
        EXPECT_EQ(fx.repelDire.z, 0);
        EXPECT_EQ(fx.repelPower, 3);
        // Lets the push play out, because a bad direction would reach the position only through
        // later movement.
        sim.Steps(30);
        const engine::Vec3 pos = sim.Pos(enemy);
        EXPECT_FALSE(std::isnan(pos.x) || std::isnan(pos.y) || std::isnan(pos.z));
    }
}

// The boost needs a kill, full health before the hit and the ability; the splash needs a survivor.
// Energy is added once in every case, whether or not the enemy dies.
TEST(EnemyCheckerSystemTest, KillsSplashesEnergyAndTheSpeedBoost) {
    const struct {
        const char* name;
        int enemyHp;
        bool atFullHp;
        int fullHpKill;
        bool speedBoost, splash;
    } cases[] = {
        {"kill from full health", 50, true, 1, true, false},
        {"kill from full health without the ability", 50, true, 0, false, false},
        {"kill of a hurt enemy", 50, false, 1, false, false},
        {"a surviving hit splashes", 500, true, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSim sim;
        sim.heroManager.AbilityFullHpKill = c.fullHpKill;
        const Entity enemy = sim.Enemy(kEnemyAt, c.enemyHp);
        // Hurts the enemy by raising its maximum, so the hit of 100 still kills it with 50 left.
        if (!c.atFullHp) sim.Stats(enemy).MaxHp = c.enemyHp + 1;
        WeaponComponent weapon = BattleSim::Blade(100);
        weapon.willPlayFx = true;
        weapon.isMainWeapon = true;
        sim.Weapon(kEnemyAt, weapon);
        sim.Step();
        EXPECT_EQ(sim.hero.log.contains("skill27SpdUp()"), c.speedBoost);
        EXPECT_EQ(sim.hero.log.count("AddEnergy"), 1);
        const std::vector<Entity> blood = sim.All<BattleSim::BloodMark>();
        ASSERT_EQ(blood.size(), c.splash ? 1u : 0u);
        if (c.splash) {
            EXPECT_EQ(sim.Pos(blood[0]), kEnemyAt);
        }
    }
}

// A carrier that touches an enemy hands its own position, depth included, to the hero and is
// removed. It deals no damage and starts no cooldown, which is why a second carrier can report
// from the same enemy in the same step.
TEST(EnemyCheckerSystemTest, CarriersReportTheirPlaceToHeroOneAndGo) {
    BattleSim sim;
    sim.hero.isHero1 = true;
    const Entity enemy = sim.Enemy(kEnemyAt, 1000);
    WeaponComponent carrier = BattleSim::Blade(0);
    carrier.carrier = true;
    const Entity a = sim.Weapon({1, 0.1f, 2}, carrier);
    const Entity b = sim.Weapon({1, -0.1f, 3}, carrier);
    sim.Step();
    ASSERT_EQ(sim.hero.rangePosList.size(), 2u);  // no cooldown between carriers
    EXPECT_EQ(sim.hero.rangePosList[0], (engine::Vec3{1, 0.1f, 2}));
    EXPECT_EQ(sim.hero.rangePosList[1], (engine::Vec3{1, -0.1f, 3}));
    EXPECT_FALSE(sim.world.exists(a));
    EXPECT_FALSE(sim.world.exists(b));
    EXPECT_EQ(sim.Stats(enemy).Hp, 1000);
    EXPECT_EQ(sim.Fx(enemy).recoverTime, 0);
}

// Contact includes the limit of exactly 0.3, unlike weapon range, which excludes it. In tank mode
// the hero's weapon damage goes to the enemy and the hero takes nothing; fences, which resist
// weapons, are hurt as well.
TEST(EnemyCheckerSystemTest, ContactHurtsTheHeroOrInTankModeTheEnemy) {
    const struct {
        const char* name;
        float distance;
        bool tank, weak, fence, atFullHp;
        std::string heroCall;  // empty: none
        int enemyHpAfter;
        std::string digits;
    } cases[] = {
        {"touching at exactly 0.3", 0.3f, false, false, false, true, "BeHit(10, 0)", 1000, ""},
        {"beyond 0.3", 0.31f, false, false, false, true, "", 1000, ""},
        {"a weakened enemy hurts 30 %", 0.1f, false, true, false, true, "BeHit(3, 0)", 1000, ""},
        // 100 + 10 % = 110, + 30 % of 110 = 143
        {"tank at full health", 0.1f, true, false, false, true, "", 857, "143"},
        {"tank on a hurt enemy", 0.1f, true, false, false, false, "", 890, "110"},
        {"tank hurts fences", 0.1f, true, false, true, true, "", 857, "143"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSim sim;
        sim.heroManager.TankSwitch = c.tank;
        // Both bonuses are on in each case, but they matter only in tank mode. The hurt enemy gets
        // just the first, so 1000 - 110 = 890 remains.
        sim.heroManager.AbilityFullHp = 1;
        sim.heroManager.AbilityMoreDmgFullHp = 1;
        sim.hero.weaponFinalDmg = 100;
        // No weapon is placed, so any lost health comes from contact alone.
        const Entity enemy = sim.Enemy({c.distance, 0, 1}, 1000);
        if (!c.atFullHp) sim.Stats(enemy).MaxHp = 1001;
        sim.Stats(enemy).weakState = c.weak;
        sim.Stats(enemy).IsFence = c.fence;
        sim.Step();
        EXPECT_EQ(sim.heroManager.log.count("BeHit"), c.heroCall.empty() ? 0 : 1);
        if (!c.heroCall.empty()) {
            EXPECT_TRUE(sim.heroManager.log.contains(c.heroCall));
        }
        EXPECT_EQ(sim.Stats(enemy).Hp, c.enemyHpAfter);
        EXPECT_EQ(sim.Digits(), c.digits);
        EXPECT_EQ(sim.heroManager.SkillTotalDmg, c.tank ? 100 : 0);  // before the bonuses
        EXPECT_TRUE(sim.All<CritTag>().empty());
    }
}

TEST(EnemyCheckerSystemTest, AHaloHitWithTheSecondHaloLevelWeakensForGood) {
    BattleSim sim;
    sim.heroManager.AbilityHalo = 2;
    const Entity enemy = sim.Enemy({0.2f, 0, 1}, 100000, 10);
    WeaponComponent halo = BattleSim::Blade(1);
    // The enemy also stands 0.2 from the hero, so each step reports a contact hit whose strength
    // shows whether the enemy is weak yet.
    halo.isHaloAttack = true;
    sim.Weapon({0.2f, 0, 0}, halo);
    sim.Step();  // outside the halo window: nothing
    EXPECT_FALSE(sim.Stats(enemy).weakState);
    EXPECT_TRUE(sim.heroManager.log.contains("BeHit(10, 0)"));
    // The halo hit must be handled before the contact in the same step, otherwise this frame would
    // still report the full 10.
    sim.Step(0.9f);  // elapsed 0.9167: inside, and the contact of the same frame is weak
    EXPECT_TRUE(sim.Stats(enemy).weakState);
    EXPECT_TRUE(sim.heroManager.log.contains("BeHit(3, 0)"));
    sim.Step(0.5f);  // it stays weak outside the window
    // The log keeps the calls of earlier steps, so only the newest entry proves what this step
    // did.
    EXPECT_EQ(sim.heroManager.log.calls.back(), "BeHit(3, 0)");
}
