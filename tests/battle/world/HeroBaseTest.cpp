/*
 * Drives one hero through damage, death, experience, energy and its abilities, and compares the
 * results with exact numbers. The tests write the hero's and the manager's fields directly, let
 * frames pass on the headless runner, and read back health, interface calls, sounds and recorded
 * hooks. Time is part of most rules here, so the length of each advance is chosen to fall just
 * before or just after a limit.
 */
#include "battle/world/HeroBase.h"

#include <gtest/gtest.h>

#include "engine/ui/Input.h"
#include "tests/battle/world/HeroFixture.h"

namespace game::testing {
namespace {

class HeroBaseTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        hero = &MakeHero();
    }
    // Waits 0.25 seconds after the damage, longer than the lock of 0.2, so that the next Hit is
    // counted. Tests of the lock itself call HpChange directly.
    void Hit(int dmg) {
        hero->HpChange(dmg);
        runner.advance(0.25f);  // past the lock
    }
    TestHero* hero = nullptr;
};

TEST_F(HeroBaseTest, DamageGoesThroughReductionAndArmour) {
    struct Case {
        int reduction;
        float armor;
        int dmg, lost;
    };
    // Each reduction level takes off 10 %, and armour then scales the rest by 1 minus its value,
    // so negative armour hurts. With level 3 and armour -0.3, 100 becomes 70 and then 70 * 1.3 =
    // 91.
    for (const Case c : {Case{0, 0, 100, 100}, Case{3, 0, 100, 70}, Case{3, -0.3f, 100, 91},
                         Case{0, 0.3f, 100, 70}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.reduction) + " " + std::to_string(c.armor));
        GlabolData::ReductionDmg = c.reduction;
        hero->armor = c.armor;
        hero->curHp = 500;
        Hit(c.dmg);
        EXPECT_EQ(hero->CurHp(), 500 - c.lost);
    }
}

TEST_F(HeroBaseTest, OneHitCountsPerFifthOfASecond) {
    hero->HpChange(10);
    runner.advance(0.1f);
    hero->HpChange(10);
    EXPECT_EQ(hero->CurHp(), kHeroHp - 10);
    // 0.1 + 0.15 = 0.25 seconds since the first hit, so the lock is over. The hit in between cost
    // no health and made no sound, hence two sounds for three calls.
    runner.advance(0.15f);
    hero->HpChange(10);
    EXPECT_EQ(hero->CurHp(), kHeroHp - 20);
    EXPECT_EQ(Sounds(HeroBase::kHitSound), 2);
    EXPECT_FLOAT_EQ(hero->material.GlowLerp, 0);  // the flash has not moved yet
    runner.advance(0.1f);
    EXPECT_GT(hero->material.GlowLerp, 0.3f);
}

TEST_F(HeroBaseTest, DeathOffersTheReviveOnceThenEndsTheFight) {
    // The first pass has a revive left and the second has none. Writing curHp is enough to have a
    // living hero again for the second pass.
    for (const int chance : {1, 0}) {
        SCOPED_TRACE(chance);
        ui->chance = chance;
        ui->log.clear();
        hero->curHp = 50;
        Hit(80);
        EXPECT_EQ(hero->CurHp(), 0);
        EXPECT_EQ(ui->log.calls,
                  std::vector<std::string>{chance ? "CallChanceWindow()" : "CallGameOverWindow()"});
        // A hit on a dead hero neither lowers health below 0 nor opens a second window, and the
        // death sound plays once per death.
        Hit(80);
        EXPECT_EQ(hero->CurHp(), 0);
        EXPECT_EQ(ui->log.calls.size(), 1u);
    }
    EXPECT_EQ(Sounds(HeroBase::kDeathSound), 2);
}

TEST_F(HeroBaseTest, AHitWhileDeadLeavesNoLockBehindForTheRevivedHero) {
    hero->curHp = 10;
    Hit(50);
    Hit(50);  // the hero lies dead; this hit must not lock for good
    manager->ReviveHero();
    // The switch is forced off so that the result depends on the lock alone. The revive gives half
    // of 650, and 325 - 20 = 305.
    manager->InvincibleSwitch = false;
    hero->HpChange(20);
    EXPECT_EQ(hero->CurHp(), kHeroHp / 2 - 20);
}

TEST_F(HeroBaseTest, KeyIMakesTheHeroUntouchableUntilPressedAgain) {
    // Sends both the press and the release, each in its own frame, so that the second call is a
    // new key press and not a key still held.
    const auto press = [&] {
        engine::Input::queueKey(engine::Key::I, true);
        runner.step();
        engine::Input::queueKey(engine::Key::I, false);
        runner.step();
    };
    press();
    Hit(100);
    EXPECT_EQ(hero->CurHp(), kHeroHp);
    press();
    Hit(100);
    EXPECT_EQ(hero->CurHp(), kHeroHp - 100);
}

// The surplus goes into the next threshold and not into the experience, which returns to 0. With
// 90 + 30 = 120 against 100, the new threshold is 100 * 1.35 + 20 = 155. With 1000 against 155 it
// is 209.25 + 845, cut to 1054.
TEST_F(HeroBaseTest, ExperienceRaisesAtMostOneLevelPerCall) {
    hero->nextLvExp = 100;
    hero->curExp = 90;
    hero->AddExp(30);
    EXPECT_EQ(hero->CurLv(), 1);
    EXPECT_EQ(hero->curExp, 0);
    EXPECT_EQ(hero->nextLvExp, 155);
    EXPECT_EQ(ui->log.calls.back(), "AddExp(0, 155, 1, 120, 1)");

    hero->AddExp(1000);  // far past the threshold: still one level
    EXPECT_EQ(hero->CurLv(), 2);
    EXPECT_EQ(hero->nextLvExp, 1000 + 54);

    GlabolData::ExpPlus = 2;
    hero->AddExp(100);  // 100 + 24
    EXPECT_EQ(hero->curExp, 124);
    EXPECT_EQ(ui->log.calls.back(), "AddExp(124, 1054, 2, 686, 0)");
}

// A new hero stands at level 0 with the table's threshold of 50, so the fourth argument, the
// previous threshold, is 0.
TEST_F(HeroBaseTest, TheFirstExperienceBarHasNoPreviousThreshold) {
    hero->AddExp(10);
    EXPECT_EQ(ui->log.calls.back(), "AddExp(10, 50, 0, 0, 0)");
}

TEST_F(HeroBaseTest, SkillLaunchesWhenChargedAndCountsNoHitsWhileItRuns) {
    hero->skillCost = 3;
    hero->AddEnergy();
    hero->AddEnergy();
    EXPECT_EQ(hero->Hooks("LaunchSkill"), 0);
    hero->AddEnergy();
    EXPECT_EQ(hero->Hooks("LaunchSkill"), 1);
    EXPECT_TRUE(ui->log.contains("RefreshMana(3)"));
    EXPECT_TRUE(ui->log.contains("ManaDownToZero()"));
    hero->AddEnergy();
    EXPECT_EQ(hero->energy, 3);
    // The fake interface keeps the callback given with the mana drain instead of running it. The
    // skill therefore lasts until the test calls it, and only then does the energy return to 0 and
    // count again.
    ASSERT_TRUE(ui->manaDownFinish);
    ui->manaDownFinish();
    EXPECT_EQ(hero->Hooks("SkillFinish"), 1);
    EXPECT_EQ(hero->energy, 0);
    EXPECT_FALSE(hero->energying);
    hero->AddEnergy();
    EXPECT_EQ(hero->energy, 1);
}

TEST_F(HeroBaseTest, WeaponDamageFollowsTheStarsOfItsLevel) {
    struct Case {
        int level, dph, moreDmgLv, dmg;
    };
    // Damage grows with the stars and by 10 % per bonus level, and the fraction is dropped: 3 * 55
    // = 165, and 165 * 1.1 = 181.5 gives 181.
    for (const Case c :
         {Case{6, 100, 2, 840}, Case{1, 100, 0, 100}, Case{3, 55, 1, 181}, Case{5, 10, 0, 50}}) {
        SCOPED_TRACE(c.level);
        manager->ChangeMainWeaponLv(c.level);
        hero->dph = c.dph;
        GlabolData::MoreDmgLv = c.moreDmgLv;
        EXPECT_EQ(hero->WeaponFinalDmg(), c.dmg);
    }
}

TEST_F(HeroBaseTest, DoubleSwordHoldsAtHalfHealthOrBelow) {
    manager->AbilityDoubleSworld = 1;
    // An odd maximum puts the half at 50.5, so 51 is above it and 50 below. The last step goes
    // back to 51 to show that the damage bonus and the armour penalty are both undone.
    hero->maxHp = 101;
    struct Step {
        int hp;
        bool on;
    };
    for (const Step s : {Step{51, false}, Step{50, true}, Step{30, true}, Step{51, false}}) {
        SCOPED_TRACE(s.hp);
        hero->curHp = s.hp;
        runner.step();
        EXPECT_EQ(hero->stateDoubleSword, s.on);
        EXPECT_FLOAT_EQ(GlabolData::MoreDmgPer, s.on ? 0.5f : 0);
        EXPECT_FLOAT_EQ(hero->armor, s.on ? -0.3f : 0);
    }
}

// The armour penalty comes with standing still, the faster charge only after three unbroken
// seconds. The second OnIdle restarts the count, so 2 + 2 seconds are not enough and 3.1 after the
// restart are. The charge time then falls from 1.5 to 1.05.
TEST_F(HeroBaseTest, FortChargesFasterAfterStandingThreeSeconds) {
    manager->AbilityFort = 2;
    hero->OnIdle();
    runner.advance(2);
    hero->OnIdle();  // only restarts the wait
    EXPECT_FLOAT_EQ(hero->armor, -0.3f);
    runner.advance(2);
    EXPECT_FALSE(hero->stateFort);
    runner.advance(1.1f);
    EXPECT_TRUE(hero->stateFort);
    EXPECT_FLOAT_EQ(manager->TotalMana(), kChargeSeconds * 0.7f);
    // A copy of the reference, so that the check after OnMove tells whether the object itself is
    // gone and not just whether the hero's field was cleared.
    const engine::Ref<engine::SceneObject> fortFx = hero->FortFx;
    ASSERT_TRUE(fortFx);
    EXPECT_EQ(fortFx->transform().parent(), &hero->transform());
    hero->OnMove();
    EXPECT_FALSE(fortFx);
    EXPECT_FALSE(hero->stateFort);
    EXPECT_FLOAT_EQ(manager->TotalMana(), kChargeSeconds);
    EXPECT_FLOAT_EQ(hero->armor, 0);
}

TEST_F(HeroBaseTest, WalkingDropsABombEveryFiveHundredUnitsOfSpeed) {
    manager->AbilityWalkBomb = 2;
    hero->spd = 2.5f;
    engine::World& world = BattleWorld::Default().world();
    const auto bombs = [&] {
        int n = 0;
        world.query<WeaponComponent>().forEach([&](engine::Entity, std::uint32_t, WeaponComponent& w) {
            if (w.weaponKind == 999 && w.range == 1) ++n;
        });
        return n;
    };
    // Only calls of OnMove count, not time: 99 calls leave nothing behind even after 0.6 seconds,
    // and the hundredth sets the mark.
    for (int i = 0; i < 99; ++i) hero->OnMove();
    runner.advance(0.6f);
    EXPECT_EQ(bombs(), 0);
    hero->OnMove();
    runner.advance(0.4f);
    EXPECT_EQ(bombs(), 0);  // the bomb lands half a second after the mark
    runner.advance(0.2f);
    EXPECT_EQ(bombs(), 1);
}

// A second kill renews the time but does not stack the 30 %. After 1.5 + 1.5 seconds the boost
// still holds, because only 1.5 have passed since the renewal; another 0.6 exceeds the two
// seconds.
TEST_F(HeroBaseTest, SpeedBoostLastsTwoSecondsAfterTheLastKill) {
    hero->spd = 2;
    hero->skill27SpdUp();
    EXPECT_FLOAT_EQ(hero->Speed(), 2.6f);
    runner.advance(1.5f);
    hero->skill27SpdUp();
    EXPECT_FLOAT_EQ(hero->Speed(), 2.6f);
    runner.advance(1.5f);
    EXPECT_FLOAT_EQ(hero->Speed(), 2.6f);
    runner.advance(0.6f);
    EXPECT_FLOAT_EQ(hero->Speed(), 2);
}

TEST_F(HeroBaseTest, HitsHealOverTenTicksWithTheHealAfterHitSkill) {
    manager->AbilityBeHitRecHp = 2;
    hero->maxHp = 1000;
    hero->curHp = 500;
    hero->HpChange(100);  // 400; the first tick at once: +2 %
    runner.step();
    EXPECT_EQ(hero->CurHp(), 420);
    runner.advance(0.3f);
    hero->HpChange(100);  // 320, two hits: +4 % per tick
    // The 0.3 seconds before the second hit clear the damage lock. Two hits double the tick to 40,
    // and 320 + 40 = 360 leaves room for just one tick in this stretch.
    runner.advance(0.75f);
    EXPECT_EQ(hero->CurHp(), 360);
    runner.advance(10);
    EXPECT_FALSE(hero->skil28Rec);
}

TEST_F(HeroBaseTest, AnimationFollowsMovingAndStanding) {
    hero->OnMove();
    EXPECT_EQ(hero->skeletonAni->currentAnimation(0), "Move");
    hero->OnIdle();
    EXPECT_EQ(hero->skeletonAni->currentAnimation(0), "Idle");
}

}  // namespace
}  // namespace game::testing
