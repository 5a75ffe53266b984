/*
 * Runs whole battle steps against a boss and checks weapon hits, the cooldown, the shield, the
 * kill, contact with the hero and invincibility. A case places a boss, weapons and sometimes the
 * hero, calls battle.Update, then compares the boss's components with the calls the fakes have
 * logged. The fixture's world and logs last for a whole test, so cases run in a loop remove their
 * own entities, and clear the logs they compare, before the next pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "core/state/GlabolData.h"
#include "engine/app/Application.h"
#include "engine/base/Random.h"
#include "engine/ecs/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/battle/fakes/BattleFakes.h"

using namespace game;
using namespace game::testing;
using engine::Entity;
using engine::Vec3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BossCheckSystemTest : public ::testing::Test {
protected:
    // BattleWorld is a member and therefore built before SetUp runs; the fakes are installed into
    // a world that already exists.
    void SetUp() override {
        engine::Application::reset();
        engine::Random::seed(3);
        GlabolData::ResetStatics();
        ui = &InstallFake<RecordingBattleUI>("UIManager");
        hero = &InstallFake<RecordingBattleHeroManager>("HeroManager");
        heroBase = &engine::SceneObject::create("Hero").addComponent<RecordingHeroBase>();
        hero->heroBase = heroBase;
        hero->pos = {5, 5, -1};  // out of contact unless a case moves it
        // The template carries TextTag itself, yet Digits does not count it, because queries pass
        // over templates. That is why a test can expect Digits to be empty.
        digit = world().createTemplate();
        world().add<TextTag>(digit);
        world().add(digit, Position{});
    }
    void TearDown() override {
        engine::Application::reset();
        GlabolData::ResetStatics();
    }

    engine::World& world() { return battle.world(); }

    // The boss stands at the origin, so the x of a weapon placed on the axis is its distance. Each
    // call creates another scene object and bossObject keeps the latest; with linked false the
    // object still exists, but the boss's tag holds no reference to it.
    Entity Boss(int hp, int bossID = 1, bool linked = true) {
        const Entity boss = world().create();
        world().add(boss, Position{{0, 0, 0}});
        BossComponent stats;
        stats.maxHp = stats.Hp = hp;
        stats.Damage = 40;
        stats.bossID = bossID;
        world().add(boss, stats);
        world().add(boss, EnemyFxComponent{});
        world().add(boss, SpawnerText{digit, {}});
        bossObject = &engine::SceneObject::create("Boss1(Clone)");
        world().add(boss,
                    BossTag{linked ? engine::Ref<engine::Transform>(&bossObject->transform()) : nullptr});
        return boss;
    }
    Entity Weapon(Vec3 at, int dmg, float range = 0.2f) {
        WeaponComponent w;
        w.weaponId = 1;
        w.weaponLv = 1;
        w.dmg = dmg;
        w.range = range;
        return Weapon(at, w);
    }
    Entity Weapon(Vec3 at, const WeaponComponent& w) {
        const Entity weapon = world().create();
        world().add(weapon, Position{at});
        world().add(weapon, w);
        return weapon;
    }
    BossComponent& Stats(Entity boss) { return world().get<BossComponent>(boss); }
    // Digits come in the query's order and are not sorted by x. The test that indexes them expects
    // this to be the order of the characters.
    std::vector<Entity> Digits() {
        std::vector<Entity> found;
        world().query<TextTag>().forEach([&](Entity e, std::uint32_t, TextTag&) { found.push_back(e); });
        return found;
    }

    BattleWorld battle;
    Entity digit;
    RecordingBattleUI* ui = nullptr;
    RecordingBattleHeroManager* hero = nullptr;
    RecordingHeroBase* heroBase = nullptr;
    engine::SceneObject* bossObject = nullptr;
};

}  // namespace

TEST_F(BossCheckSystemTest, AWeaponHitsWithinItsRangePlusHalfAUnit) {
    const struct {
        float distance;
        bool hits;
    } cases[] = {{0.69f, true}, {0.7f, false}, {0.0f, true}};
    // With the weapon's range of 0.2 the reach is 0.2 + 0.5 = 0.7, and the edge itself misses:
    // 0.69 hits, 0.7 does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        const Entity boss = Boss(1000);
        const Entity weapon = Weapon({c.distance, 0, 0}, 100);
        battle.Update(kFrame);
        EXPECT_EQ(Stats(boss).Hp, c.hits ? 900 : 1000);
        // The recover pass later in the same step has already counted one frame off the cooldown.
        EXPECT_FLOAT_EQ(world().get<EnemyFxComponent>(boss).recoverTime, c.hits ? 0.1f - kFrame : 0.0f);
        // Every boss here stands at the origin, so a weapon left over from one pass would take
        // part in the next and spoil its result.
        world().destroy(boss);
        world().destroy(weapon);
    }
}

TEST_F(BossCheckSystemTest, TheCooldownLetsOneOfTwoWeaponsHitAndTheBarHearsOfIt) {
    const Entity boss = Boss(1000);
    Weapon({0, 0, 0}, 100);
    // Also in reach, but the first weapon's hit starts the cooldown within the same step. Only 100
    // is taken, giving 900; if both landed, 600 would be left.
    Weapon({0.1f, 0, 0}, 300);
    battle.Update(kFrame);
    EXPECT_EQ(Stats(boss).Hp, 900);
    EXPECT_EQ(ui->log.calls, std::vector<std::string>{"BossHpChange2(900, 1000)"});
    // A surviving hit leaves a digit entity per character at depth 1 within 0.25 of the boss.
    const std::vector<Entity> digits = Digits();
    ASSERT_EQ(digits.size(), 3u);
    const Vec3 first = world().get<Position>(digits[0]).Value;
    EXPECT_LE(std::abs(first.x), 0.25f);
    EXPECT_LE(std::abs(first.y), 0.25f);
    EXPECT_EQ(first.z, 1);
    // Characters sit 0.15 apart, starting from a random first position, so the second is checked
    // against the first and not against a fixed x.
    EXPECT_FLOAT_EQ(world().get<Position>(digits[1]).Value.x, first.x + 0.15f);
    // The sprite index is the digit itself: 1 for the leading character of "100".
    EXPECT_EQ(world().get<SpriteSheetAnimation_Data>(digits[0]).beginXIndex, 1);
}

TEST_F(BossCheckSystemTest, AKillSetsNoCooldownReportsOnceAndEndsTheBossFrame) {
    const struct {
        int bossID;
        bool linked;
        const char* bar;
        const char* death;
    } cases[] = {
        {1, true, "BossHpChange2(0, 50)", "BossDead()"},
        {4, true, "BossHpChange2(0, 50)", "Boss4Dead()"},
        {2, false, "BossHpChange(0, 50, 2)", "BossDead()"},
    };
    // Linked bosses 1 and 4 report their health through BossHpChange2, while the unlinked boss 2
    // uses BossHpChange, which also passes its id. Boss 4 alone ends with Boss4Dead. A hit of 100
    // on 50 health is reported as 0, not as -50.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.death);
        ui->log.clear();
        hero->log.clear();
        hero->pos = {0, 0, -1};  // touching: the contact must not run after the kill
        const Entity boss = Boss(50, c.bossID, c.linked);
        const Entity first = Weapon({0, 0, 0}, 100);
        const Entity second = Weapon({0, 0, 0}, 100);
        battle.Update(kFrame);
        // The whole log is compared, which fixes the order, bar before death, and shows that the
        // second weapon adds no further report.
        EXPECT_EQ((std::vector<std::string>{c.bar, c.death}), ui->log.calls);
        EXPECT_FALSE(world().exists(boss));
        EXPECT_EQ(hero->log.count("BeHit"), 0);
        // The weapons are not used up by the hit, so they must be removed by hand before the next
        // boss appears.
        world().destroy(first);
        world().destroy(second);
    }
}

TEST_F(BossCheckSystemTest, ShieldTakesOneTouchAFrameAndUsesUpTouchWeapons) {
    engine::SceneObject& shieldBoss = engine::SceneObject::create("Boss6(Clone)");
    shieldBoss.setTag("BOSS");
    // This object is separate from the one Boss creates and links in BossTag, so the shield hit
    // has to find its behaviour through the scene and not through the entity's link.
    RecordingBoss& boss6 = shieldBoss.addComponent<RecordingBoss>();
    const Entity boss = Boss(1000, 6);
    Stats(boss).isShielding = true;
    WeaponComponent touch;
    touch.dmg = 100;
    touch.range = 0.2f;
    touch.desSelfWhenTouch = true;
    // Created first, so it is the weapon that meets the shield; desSelfWhenTouch makes the touch
    // use it up. The second weapon is in reach too, but adds no second HitShield in this frame.
    const Entity used = Weapon({0, 0, 0}, touch);
    const Entity kept = Weapon({0.1f, 0, 0}, 100);
    battle.Update(kFrame);
    EXPECT_EQ(boss6.log.calls, std::vector<std::string>{"HitShield()"});
    EXPECT_FALSE(world().exists(used));
    EXPECT_TRUE(world().exists(kept));
    EXPECT_EQ(Stats(boss).Hp, 1000);
    // A shield touch starts no cooldown, so the weapon that is left can touch again in the very
    // next frame and bring the count to 2.
    EXPECT_EQ(world().get<EnemyFxComponent>(boss).recoverTime, 0);
    EXPECT_TRUE(Digits().empty());
    EXPECT_TRUE(ui->log.calls.empty());
    battle.Update(kFrame);
    EXPECT_EQ(boss6.log.count("HitShield"), 2);
}

TEST_F(BossCheckSystemTest, BonusesCritsAndStatisticsUseTheHitDamage) {
    hero->Crit = 100;  // every roll crits
    hero->CritDmg = 2;
    hero->AbilityFullHp = 1;
    hero->HeroWeapons = {LvupItem("J005", 1, 0), LvupItem("W001", 1, 0)};
    const Entity boss = Boss(10000);
    WeaponComponent w;
    w.weaponId = 1;
    w.dmg = 100;
    w.range = 0.2f;
    w.bloodAttack = true;
    w.isSlowdownWeapon = true;  // slowing weapons damage bosses like any other
    // A main weapon's hit gives the hero energy and sets isMainWeaponAttack on the boss; both are
    // checked below.
    w.isMainWeapon = true;
    Weapon({0, 0, 0}, w);
    battle.Update(kFrame);
    // 2 x 100 crit, +10 of the base: 210; the boss at full health gets no +30 without that ability.
    EXPECT_EQ(Stats(boss).Hp, 10000 - 210);
    // The damage is credited to the W001 entry for weaponId 1, and it is the final 210 that
    // counts, not the weapon's own 100.
    EXPECT_EQ(hero->HeroWeapons[1].TotalDmg, 210);
    EXPECT_TRUE(hero->log.contains("AddHp(5)"));
    EXPECT_EQ(heroBase->log.calls, std::vector<std::string>{"AddEnergy()"});
    EXPECT_TRUE(Stats(boss).isMainWeaponAttack);
}

TEST_F(BossCheckSystemTest, ContactHurtsTheHeroOrInTankModeRamsForAFixedBase) {
    const struct {
        bool tank;
        bool weak;
        int heroHit;  // 0: none
        int bossHp;
    } cases[] = {
        {false, false, 40, 1000},
        {false, true, 12, 1000},
        {true, false, 0, 1000 - 256 - 25},  // 256, then +10 % of it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tank ? "tank" : c.weak ? "weak" : "plain");
        hero->log.clear();
        hero->pos = {0.5f, 0.5f, -1};
        hero->TankSwitch = c.tank;
        hero->AbilityFullHp = 1;
        heroBase->weaponFinalDmg = 9999;  // not what a ram deals
        const Entity boss = Boss(1000);
        Stats(boss).weakState = c.weak;
        battle.Update(kFrame);
        EXPECT_EQ(hero->log.contains("BeHit(" + std::to_string(c.heroHit) + ", 0)"), c.heroHit != 0);
        EXPECT_EQ(Stats(boss).Hp, c.bossHp);
        // The cooldown holds the next ram back.
        battle.Update(kFrame);
        EXPECT_EQ(Stats(boss).Hp, c.bossHp);
        // A boss left standing would still touch the hero in the next pass and add its own hit to
        // the log.
        world().destroy(boss);
    }
}

TEST_F(BossCheckSystemTest, AnInvincibleBossIsLeftAlone) {
    // Contact and a weapon in reach are tried in the same step, so the flag has to stop both.
    hero->pos = {0, 0, -1};
    const Entity boss = Boss(1000);
    Stats(boss).isInvincible = true;
    Weapon({0, 0, 0}, 100);
    battle.Update(kFrame);
    EXPECT_EQ(Stats(boss).Hp, 1000);
    EXPECT_EQ(hero->log.count("BeHit"), 0);
    EXPECT_TRUE(ui->log.calls.empty());
}
