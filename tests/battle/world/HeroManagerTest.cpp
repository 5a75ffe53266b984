/*
 * Exercises the manager that creates the hero from table rows and player totals and then runs its
 * timed work: weapon charge, healing ticks, pickups, stone, shelter after a revive and developer
 * keys. InsHero reads PlayerData and GlabolData.WeaponSkillList, so tests fill those before making
 * the hero. From then on the runner's clock drives the timers, and results are read from the
 * hero's health and hooks, the manager's switches and the entity world. The last fixture adds the
 * HUD bars and needs a fresh manager to find them.
 */
#include "battle/world/HeroManager.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/res/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "tests/battle/world/HeroFixture.h"

namespace game::testing {
namespace {

using HeroManagerTest = HeroFixture;

TEST_F(HeroManagerTest, TheChosenHeroAppearsWithTableStatsAndThePlayersTotals) {
    struct Case {
        int playerHp, playerAtk, hp, dph;
    };
    // A player total of 0 falls back to the hero's table value; any other replaces it. So {900, 0}
    // gives 900 health with kHeroDph damage.
    for (const Case c :
         {Case{0, 500, kHeroHp, 500}, Case{900, 0, 900, kHeroDph}, Case{1200, 300, 1200, 300}}) {
        SCOPED_TRACE(std::to_string(c.playerHp) + "/" + std::to_string(c.playerAtk));
        manager->DestroyHero();
        // Emptied by hand so that the size check below counts just the weapon this InsHero adds.
        manager->HeroWeapons.clear();
        PlayerData::HP = c.playerHp;
        PlayerData::ATK = c.playerAtk;
        level->mapKind = GlabolData::kGoldChallengeMap;
        manager->InsHero(HeroManager::SavedHeroID());
        const TestHero* hero = Hero();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->MaxHp(), c.hp);
        EXPECT_EQ(hero->CurHp(), c.hp);
        EXPECT_EQ(manager->Damage(), c.dph);
        EXPECT_EQ(hero->SkillCost(), 45);  // the charge is SkillRecharge, not SkillCost
        EXPECT_FLOAT_EQ(hero->Speed(), 2.3f);
        EXPECT_EQ(hero->nextLvExp, 50);
        EXPECT_EQ(hero->specialMoveMode, GlabolData::kGoldChallengeMap);
        EXPECT_FLOAT_EQ(manager->Crit, 8);
        EXPECT_FLOAT_EQ(manager->CritDmg, 1.7f);
        EXPECT_EQ(manager->weaponId, 21);
        EXPECT_EQ(manager->Weapon.dmgBase, 30);
        EXPECT_FLOAT_EQ(manager->TotalMana(), kChargeSeconds);
        ASSERT_EQ(manager->HeroWeapons.size(), 1u);
        EXPECT_EQ(manager->HeroWeapons[0], LvupItem("J005", 1, 0));
        EXPECT_EQ(manager->SkillWeaponId, "S005");
        EXPECT_EQ(joystick->Mover.get(), manager->heroGO.get());
        // One-star damage is the hero's damage plus the weapon's dmgBase of 30: 500 + 30 = 530 in
        // the first case.
        EXPECT_EQ(manager->HeroBaseProxy()->HeroOneStarDmg(), c.dph + 30);
    }
}

TEST_F(HeroManagerTest, SavedChoiceOfHeroDefaultsToFive) {
    EXPECT_EQ(HeroManager::SavedHeroID(), 5);
    engine::Preferences::instance().setInt(HeroManager::kHeroPreference, 3);
    EXPECT_EQ(HeroManager::SavedHeroID(), 3);
    // The preferences are one shared instance, so the key is removed or later tests would start
    // with hero 3.
    engine::Preferences::instance().deleteKey(HeroManager::kHeroPreference);
}

TEST_F(HeroManagerTest, PositionIsTheOriginWithoutAHeroAndAlwaysAtDepthMinusOne) {
    EXPECT_EQ(manager->POS(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(manager->Damage(), 0);
    MakeHero();
    // The z of 7 is dropped: with a hero, POS() reports depth -1, while without one it is the
    // plain origin at depth 0.
    manager->SyncPos({1, 2, 7});
    EXPECT_EQ(manager->POS(), engine::Vec3(1, 2, -1));
    manager->ChangePos({3, 4, -1});
    // ChangePos writes the entity's Position at once; POS() is compared after a step has run.
    EXPECT_EQ(BattleWorld::Default().world().get<Position>(manager->heroEntity).Value,
              engine::Vec3(3, 4, -1));
    runner.step();
    EXPECT_EQ(manager->POS(), engine::Vec3(3, 4, -1));
}

TEST_F(HeroManagerTest, BrokenHeroDataMakesNoHeroAndSaysWhy) {
    struct Case {
        int heroID;
        const char* logged;
    };
    // Hero 9 has no row, and hero 7 has one whose speed cannot be parsed. Either way the manager
    // must end with no hero object and no behaviour, not a half-built one.
    for (const Case c : {Case{9, "no hero 9"}, Case{7, "MoveSpeed is not a number"}}) {
        SCOPED_TRACE(c.heroID);
        engine::LogCapture log;
        manager->InsHero(c.heroID);
        EXPECT_EQ(manager->HeroBaseProxy(), nullptr);
        EXPECT_FALSE(manager->heroGO);
        EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, c.logged));
    }
}

TEST_F(HeroManagerTest, MainWeaponFiresOncePerChargeCycle) {
    TestHero& hero = MakeHero();
    // The extra 0.05 s carries the clock just past the end of the third cycle.
    runner.advance(kChargeSeconds * 3 + 0.05f);
    EXPECT_EQ(hero.Hooks("WeaponAttack"), 3);

    // A new interval applies from the next cycle on.
    manager->SetTotalMana(0.5f);
    // The cycle under way still ends after kChargeSeconds and gives one shot; the two cycles of
    // 0.5 s after it give two more, so 3 + 3 = 6.
    runner.advance(kChargeSeconds + 0.5f * 2);
    EXPECT_EQ(hero.Hooks("WeaponAttack"), 6);

    manager->FireSwitch = false;
    runner.advance(2);
    EXPECT_EQ(hero.Hooks("WeaponAttack"), 6);

    manager->FireSwitch = true;
    engine::Time::setTimeScale(0);
    runner.advance(2);
    EXPECT_EQ(hero.Hooks("WeaponAttack"), 6);
}

TEST_F(HeroManagerTest, AnIntervalAtZeroOrBelowKeepsTheCycleGoingAtItsFloor) {
    for (const float interval : {0.0f, -1.0f}) {
        SCOPED_TRACE(interval);
        manager->DestroyHero();
        TestHero& hero = MakeHero();
        manager->SetTotalMana(interval);
        runner.advance(kChargeSeconds + 0.01f);  // the cycle under way ends first
        // Shots up to here belong to the old interval, so the count starts afresh once the floor
        // is in force.
        hero.hooks.clear();
        runner.advance(1);
        const int fired = hero.Hooks("WeaponAttack");
        const int perSecond = static_cast<int>(1 / HeroManager::kMinChargeSeconds);
        // The bounds are loose because shots fall on frame steps: at least half the ideal count
        // proves that the cycle did not stall, and one above it that the floor holds.
        EXPECT_GE(fired, perSecond / 2);
        EXPECT_LE(fired, perSecond + 1);
    }
}

TEST_F(HeroManagerTest, AttackSpeedLevelsCompound) {
    MakeHero();
    GlabolData::BulletCDLevel(1);
    EXPECT_FLOAT_EQ(manager->TotalMana(), kChargeSeconds * 0.9f);
    GlabolData::BulletCDLevel(2);
    // Each level multiplies what is already there: 0.9 x 0.8 = 0.72 of the first interval, not 0.7
    // or 0.8.
    EXPECT_FLOAT_EQ(manager->TotalMana(), kChargeSeconds * 0.9f * 0.8f);
}

TEST_F(HeroManagerTest, HealthRegeneratesEveryTenSeconds) {
    struct Case {
        int regenLv, maxHp, healed;
    };
    // A level heals 12% of the maximum, cut to a whole number: 650 gives 78, level 2 on 100 gives
    // 24, and 8 gives 0.96, thus 0 and no sound.
    for (const Case c : {Case{1, 650, 78}, Case{0, 650, 0}, Case{1, 8, 0}, Case{2, 100, 24}}) {
        SCOPED_TRACE(std::to_string(c.regenLv) + " " + std::to_string(c.maxHp));
        manager->DestroyHero();
        TestHero& hero = MakeHero();
        hero.maxHp = c.maxHp;
        // Both health fields are lowered together so that they agree before the first tick.
        hero.curHp = hero.tempHp = 1;
        GlabolData::HpRegen = c.regenLv;
        audio->effects.clear();
        runner.advance(0.05f);  // the first tick comes at once
        EXPECT_EQ(hero.CurHp(), 1 + c.healed);
        EXPECT_EQ(Sounds(HeroBase::kHealSound), c.healed > 0 ? 1 : 0);
        runner.advance(HeroManager::kRegenSeconds);
        EXPECT_EQ(hero.CurHp(), std::min(c.maxHp, 1 + 2 * c.healed));
        // HpRegen is global; back at 0, it cannot heal the next case's hero before its health is
        // set.
        GlabolData::HpRegen = 0;
    }
}

TEST_F(HeroManagerTest, GearSkillsSetTheirAbilities) {
    struct Case {
        std::vector<int> skills;
        // A pointer to member lets one loop read a different ability in each row.
        int HeroManager::*ability;
        int level;
    };
    // When two skills set the same ability, the later one in the list wins: {9, 8} leaves the halo
    // at 1 and {8, 9} at 2. The last row lists skills that must leave AbilityZone at 0.
    const std::vector<Case> cases{
        {{9, 8}, &HeroManager::AbilityHalo, 1},       {{8, 9}, &HeroManager::AbilityHalo, 2},
        {{10}, &HeroManager::AbilityCrit, 1},         {{13}, &HeroManager::AbilityBomb, 2},
        {{15}, &HeroManager::AbilityFullHp, 1},       {{16}, &HeroManager::AbilityShield, 1},
        {{18}, &HeroManager::AbilityRecoverFood, 1},  {{19}, &HeroManager::AbilitySpeedFood, 1},
        {{21}, &HeroManager::AbilityDoubleSworld, 2}, {{23}, &HeroManager::AbilityTail, 2},
        {{24, 25}, &HeroManager::AbilityFort, 2},     {{26}, &HeroManager::AbilityMoreDmgFullHp, 1},
        {{27}, &HeroManager::AbilityFullHpKill, 1},   {{29}, &HeroManager::AbilityBeHitRecHp, 2},
        {{31}, &HeroManager::AbilityWalkBomb, 2},     {{7}, &HeroManager::AbilityZone, 2},
        {{17, 5, 32}, &HeroManager::AbilityZone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.skills));
        engine::SceneObject& object = engine::SceneObject::create("HeroManager2");
        // Each case gets its own manager, because an ability set by one case would otherwise still
        // be there in the next.
        HeroManager& fresh = object.addComponent<HeroManager>();
        GlabolData::WeaponSkillList = c.skills;
        PlayerData::HP = PlayerData::ATK = 0;
        fresh.InsHero(kHero);
        EXPECT_EQ(fresh.*c.ability, c.level);
        fresh.DestroyHero();
        engine::destroy(object);
        runner.step();
    }
}

TEST_F(HeroManagerTest, FortSkillCutsSpeedOnceAndTheHaloStrikesWithTheHerosDamage) {
    GlabolData::WeaponSkillList = {8, 24, 25};
    TestHero& hero = MakeHero();
    // Skills 24 and 25 both belong to the fort ability, yet the speed is cut by 30% a single time:
    // 2.3 x 0.7 = 1.61, where a second cut would give 1.127.
    EXPECT_FLOAT_EQ(hero.Speed(), 2.3f * 0.7f);
    engine::World& world = BattleWorld::Default().world();
    ASSERT_TRUE(world.exists(manager->haloEntity));
    const WeaponComponent& halo = world.get<WeaponComponent>(manager->haloEntity);
    EXPECT_EQ(halo.weaponId, 999);
    EXPECT_EQ(halo.weaponKind, 2);
    EXPECT_EQ(halo.weaponLv, 1);
    // The halo builds on the one-star damage, hero plus the weapon's 30, and doubles the sum.
    EXPECT_EQ(halo.dmg, (kHeroDph + 30) * 2);
    EXPECT_FLOAT_EQ(halo.range, 1);
    EXPECT_EQ(halo.self, manager->haloEntity);
    EXPECT_TRUE(halo.isHaloAttack);
    EXPECT_TRUE(world.has<FollowTag>(manager->haloEntity));
    EXPECT_FLOAT_EQ(world.get<Position>(manager->haloEntity).Value.z, -5);
}

TEST_F(HeroManagerTest, RecoverSkillHealsOnePercentEveryThreeSeconds) {
    GlabolData::WeaponSkillList = {14};
    TestHero& hero = MakeHero();
    hero.curHp = 100;
    runner.advance(0.05f);
    // The first tick comes at once and the next kRecoverSeconds later, each adding a whole 6
    // points.
    EXPECT_EQ(hero.CurHp(), 106);
    runner.advance(HeroManager::kRecoverSeconds);
    EXPECT_EQ(hero.CurHp(), 112);
}

TEST_F(HeroManagerTest, MeatFliesToTheHeroAndHealsMoreWithTheFoodSkill) {
    GlabolData::WeaponSkillList = {18, 19};
    TestHero& hero = MakeHero();
    hero.maxHp = 1000;
    // Health is set back to 0 before each meal, so these are single heals, not running totals.
    // They fit 500 + 50 x n x n for meal n: 550, 700, 950, and then 1300, which is capped at the
    // maximum of 1000.
    const std::vector<int> healed{550, 700, 950, 1000};
    float speed = hero.Speed();
    for (std::size_t meal = 0; meal < healed.size(); ++meal) {
        SCOPED_TRACE(meal);
        hero.curHp = hero.tempHp = 0;
        engine::SceneObject& meat = engine::SceneObject::create("Meat");
        meat.transform().setPosition({2, 2, 0});
        engine::Ref<engine::SceneObject> ref(meat);
        manager->MeatAdd(ref);
        // The meat is still in flight at 0.3 s and has arrived by 0.7 s; the heal comes on
        // arrival, not on pickup.
        runner.advance(0.3f);
        EXPECT_EQ(hero.CurHp(), 0);
        runner.advance(0.4f);
        EXPECT_FALSE(ref);
        EXPECT_EQ(hero.CurHp(), healed[meal]);
        // The speed gain grows with each meal and compounds: x 1.05, then x 1.10, so 2.3 becomes
        // 2.415 and then 2.6565.
        speed += speed * static_cast<float>(meal + 1) * 0.05f;
        EXPECT_FLOAT_EQ(hero.Speed(), speed);
    }
}

TEST_F(HeroManagerTest, MagnetFliesToTheHeroThenFinishes) {
    MakeHero();
    manager->SyncPos({1, 1, 0});
    engine::SceneObject& magnet = engine::SceneObject::create("Magnet");
    engine::Ref<engine::SceneObject> ref(magnet);
    bool finished = false;
    manager->PickupMagnet(ref, [&] { finished = true; });
    runner.advance(0.3f);
    EXPECT_FALSE(finished);
    // The plain reference is used only while the magnet is known to exist; after arrival it is
    // gone and just `ref` may be asked.
    EXPECT_GT(magnet.transform().position().y, 0.5f);
    runner.advance(0.4f);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(ref);
}

TEST_F(HeroManagerTest, HitsAreIgnoredWhilePausedOrInvincibleAndStoneFreezesTheHero) {
    TestHero& hero = MakeHero();
    // Time scale 0 is the pause. It is set back to 1 before the second hit, so that this one tests
    // the invincible switch alone.
    engine::Time::setTimeScale(0);
    manager->BeHit(100, false);
    engine::Time::setTimeScale(1);
    manager->InvincibleSwitch = true;
    manager->BeHit(100, false);
    EXPECT_EQ(hero.CurHp(), kHeroHp);
    manager->InvincibleSwitch = false;

    manager->BeHit(10, true);
    EXPECT_EQ(hero.CurHp(), kHeroHp - 10);
    EXPECT_FALSE(manager->MoveSwitch);
    EXPECT_FALSE(manager->FireSwitch);
    EXPECT_FLOAT_EQ(hero.material.ShiHuaLerp, 1);
    runner.advance(1.5f);
    manager->BeHit(10, true);  // restarts the two seconds
    // Three seconds after the first hit the hero would be free if the second had not restarted the
    // count at 1.5 s; it now ends at 3.5 s, inside the 0.6 s that follow.
    runner.advance(1.5f);
    EXPECT_FALSE(manager->MoveSwitch);
    runner.advance(0.6f);
    EXPECT_TRUE(manager->MoveSwitch);
    EXPECT_TRUE(manager->FireSwitch);
    EXPECT_FLOAT_EQ(hero.material.ShiHuaLerp, 0);
}

TEST_F(HeroManagerTest, ReviveGivesHalfHealthFourSecondsOfShelterAndABomb) {
    TestHero& hero = MakeHero();
    // Twice the full health in one hit must stop at 0, not go below.
    manager->BeHit(kHeroHp * 2, false);
    ASSERT_EQ(hero.CurHp(), 0);
    engine::Time::setTimeScale(0);
    manager->ReviveHero();
    // ReviveHero starts the clock again itself; left at 0, the timers for the bomb and the shelter
    // would not run.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(hero.CurHp(), kHeroHp / 2);
    EXPECT_TRUE(manager->InvincibleSwitch);
    EXPECT_FLOAT_EQ(hero.material.MainColor.a, HeroBase::kRevivedAlpha);

    engine::World& world = BattleWorld::Default().world();
    // Looks for weapons that also have a Lifetime and copies them, so the checks do not hold
    // references into the world's storage.
    const auto bombs = [&] {
        std::vector<WeaponComponent> found;
        world.query<WeaponComponent, Lifetime>().forEach(
            [&](engine::Entity, std::uint32_t, WeaponComponent& w, Lifetime&) { found.push_back(w); });
        return found;
    };
    runner.advance(0.05f);
    // The bomb comes with a short delay: none at 0.05 s, one at 0.15 s.
    EXPECT_TRUE(bombs().empty());
    runner.advance(0.1f);
    ASSERT_EQ(bombs().size(), 1u);
    EXPECT_EQ(bombs()[0].dmg, 9999);
    EXPECT_FLOAT_EQ(bombs()[0].range, 4);
    EXPECT_EQ(bombs()[0].weaponId, 999);

    runner.advance(2);
    // The figure turns opaque before the shelter ends. At about 2.15 s the colour is white yet a
    // hit still does nothing; at about 4.15 s the same hit costs 10.
    EXPECT_EQ(hero.material.MainColor, engine::Color::white());
    manager->BeHit(10, false);
    EXPECT_EQ(hero.CurHp(), kHeroHp / 2);
    runner.advance(2);
    EXPECT_FALSE(manager->InvincibleSwitch);
    manager->BeHit(10, false);
    EXPECT_EQ(hero.CurHp(), kHeroHp / 2 - 10);
}

TEST_F(HeroManagerTest, DeveloperKeys) {
    TestHero& hero = MakeHero();
    ui->canUse = {LvupItem("W001", 1, 0), LvupItem("J005", 2, 0), LvupItem("W003", 3, 0)};
    // The key is let go in a step of its own, so pressing it again counts as a new press.
    const auto press = [&](engine::Key key) {
        engine::Input::queueKey(key, true);
        runner.step();
        engine::Input::queueKey(key, false);
        runner.step();
    };
    // W takes the second offer and E the third. Only the J005 card, the hero's own weapon, runs
    // the LvUp hook, so the count stays at 1 after E.
    press(engine::Key::W);
    EXPECT_TRUE(ui->log.contains("ApplyCard(J005, 2)"));
    EXPECT_EQ(hero.Hooks("LvUp"), 1);
    press(engine::Key::E);
    EXPECT_TRUE(ui->log.contains("ApplyCard(W003, 3)"));
    EXPECT_EQ(hero.Hooks("LvUp"), 1);
    // Six presses but level 5: the attack speed level stops there.
    for (int i = 0; i < 6; ++i) press(engine::Key::Q);
    EXPECT_EQ(GlabolData::MoreAckSpdLv, 5);
    press(engine::Key::T);
    EXPECT_EQ(engine::Time::timeScale(), 30);
    press(engine::Key::T);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // T switches between 1 and 30 but must not wake a paused game.
    engine::Time::setTimeScale(0);
    press(engine::Key::T);
    EXPECT_EQ(engine::Time::timeScale(), 0);

    engine::Time::setTimeScale(1);
    engine::Settings::instance().set(HeroManager::kDevKeysSetting, "off");
    press(engine::Key::T);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The HUD's two bars, as bare images at the paths the hero reads.
class HeroBarsTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        engine::SceneObject& canvas = engine::SceneObject::create("Canvas");
        engine::SceneObject& panel = engine::SceneObject::create("MainPanel", &canvas.transform());
        engine::SceneObject& bars = engine::SceneObject::create("BAR", &panel.transform());
        hp = &Bar(bars, "Hp", "HP");
        mp = &Bar(bars, "Mp", "MP");
        engine::SceneObject& fresh = engine::SceneObject::create("HeroManager2");
        // The fixture's manager awoke before the bars existed, so it is replaced; the hero is made
        // last so that it belongs to the new one.
        engine::destroy(manager->sceneObject());
        manager = &fresh.addComponent<HeroManager>();  // finds the charge bar when it awakes
        hero = &MakeHero();
    }
    static engine::Image& Bar(engine::SceneObject& bars, const char* name, const char* fill) {
        engine::SceneObject& bar = engine::SceneObject::create(name, &bars.transform());
        return engine::SceneObject::create(fill, &bar.transform()).addComponent<engine::Image>();
    }
    engine::Image* hp = nullptr;
    engine::Image* mp = nullptr;
    TestHero* hero = nullptr;
};

TEST_F(HeroBarsTest, BarsShowHealthAndTheCharge) {
    runner.advance(kChargeSeconds / 2);
    EXPECT_NEAR(mp->fillAmount(), 0.5f, 0.05f);
    hero->HpChange(kHeroHp / 4);
    runner.step();
    // The quarter is an integer division and is taken off first: a total of 10 would lose 2 and
    // show 0.8, not 0.75.
    EXPECT_FLOAT_EQ(hp->fillAmount(), static_cast<float>(kHeroHp - kHeroHp / 4) / kHeroHp);

    manager->StopRenderManaUI();
    // Read after the stop, so the check is that the charge still running no longer moves the bar.
    const float held = mp->fillAmount();
    runner.advance(0.3f);
    EXPECT_FLOAT_EQ(mp->fillAmount(), held);
    EXPECT_FALSE(manager->mpBarGO->activeSelf());
}

}  // namespace
}  // namespace game::testing
