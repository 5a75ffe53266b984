// A fight played against the HUD as the battle world plays it: the clock
// runs, kills and experience come in every second, the skill charges and
// fires, and every level-up is answered by tapping a card, as a player would.

#include <gtest/gtest.h>

#include "tests/battle/ui/HudFixture.h"

namespace game::testing {
namespace {

using PlayedFightTest = HudFixture;

constexpr int kFightSeconds = 240;
constexpr int kExpPerSecond = 3;
constexpr int kKillsPerSecond = 2;

// Experience needed for the next level, growing with the level.
int NeedFor(int level) {
    return 10 + 5 * level;
}

TEST_F(PlayedFightTest, TheHudFollowsAFightAndEveryLevelUpIsAPausedChoiceOfThreeCards) {
    ui->LaunchUILogic();
    driver.step();
    int exp = 0;
    int heroLevel = 1;
    int levelUps = 0;
    int mana = 0;
    int skillsFired = 0;
    int levelSum = 1;  // the hero's main weapon at level 1
    for (int second = 1; second <= kFightSeconds; ++second) {
        SCOPED_TRACE(second);
        // One second of fight at the fixed step.
        while (ui->PassTime() < second) driver.step();
        EXPECT_EQ(driver.text(std::string(kTop) + "/timeText"), UIManager::ClockText(second));

        ui->EnemyDead(second * kKillsPerSecond);
        exp += kExpPerSecond;
        const bool lvup = exp >= NeedFor(heroLevel);
        if (lvup) {
            exp -= NeedFor(heroLevel);
            ++heroLevel;
            ++levelUps;
        }
        ui->AddExp(lvup ? 0 : exp, NeedFor(heroLevel), heroLevel, NeedFor(heroLevel - 1), lvup);
        mana = std::min(mana + 1, kSkillCost);
        ui->RefreshMana(static_cast<float>(mana));
        if (mana == kSkillCost) {
            ui->ManaDownToZero([&] { ++skillsFired; });
            mana = 0;
        }
        driver.step();
        EXPECT_EQ(driver.text(std::string(kTop) + "/deadText"), std::to_string(second * kKillsPerSecond));
        EXPECT_EQ(driver.text(std::string(kTop) + "/LvBadge/lvText"), std::to_string(heroLevel));
        if (!lvup) {
            EXPECT_FLOAT_EQ(driver.fill(std::string(kTop) + "/expBarBg/expBar"),
                            static_cast<float>(exp) / NeedFor(heroLevel));
            continue;
        }
        // The level-up: the fight stands still under three cards until one is tapped.
        EXPECT_EQ(engine::Time::timeScale(), 0);
        driver.advance(1);
        ASSERT_TRUE(driver.isShown(kPanel));
        EXPECT_EQ(Panel().OfferedCards(), LvupController::kCards);
        const int passTime = ui->PassTime();
        ASSERT_TRUE(driver.tap(CardPath(second % LvupController::kCards, "bg"))) << "the cards are on top";
        driver.advance(1.1f);
        EXPECT_EQ(ui->PassTime(), passTime) << "no second passed during the choice";
        EXPECT_FALSE(driver.isShown(kPanel));
        EXPECT_EQ(engine::Time::timeScale(), 1);
        ++levelSum;
    }
    EXPECT_GT(levelUps, 10);
    EXPECT_EQ(hero->log.count("LvUp"), levelUps);
    int owned = 0;
    for (const auto* list : {&heroes->HeroWeapons, &heroes->HeroBuffs}) {
        for (const LvupItem& item : *list) owned += item.Lv;
    }
    EXPECT_EQ(owned, levelSum) << "each pick raised one level";
    EXPECT_LE(heroes->HeroWeapons.size(), 6u);
    EXPECT_LE(heroes->HeroBuffs.size(), 6u);
    EXPECT_GT(skillsFired, 0);
    EXPECT_EQ(spawner->log.count("SpawnItem"), 1 + kFightSeconds / UIManager::kBonusPeriod);
}

}  // namespace
}  // namespace game::testing
