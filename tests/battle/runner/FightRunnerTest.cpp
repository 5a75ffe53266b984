// Whole fights of chapter 1 on the real battle scene, played by the fight
// runner's rule-based finger and card rule.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/services/IBattleHeroManager.h"
#include "battle/world/HeroBase.h"
#include "battle/world/HeroManager.h"
#include "tests/battle/runner/FightRunner.h"

namespace game::runner {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kLossFrames = 300 * kFramesPerSecond;
constexpr int kChapterFrames = 1200 * kFramesPerSecond;
constexpr int kUnbeatableHp = 1'000'000'000;

TEST(FightRunnerTest, AStandingHeroIsOverrunAndTheFightIsLost) {
    FightRunner fight({.seed = 3, .heroId = 1, .pilot = PilotKind::Passive});
    const FightResult result = fight.Play(kLossFrames);
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_EQ(result.outcome, UIManager::Outcome::Lost);
    EXPECT_GT(result.passTime, 0);
    EXPECT_GT(result.kills, 0) << "the hero's weapon fought back";
    fight.ui().advance(1);
    EXPECT_TRUE(fight.ui().isShown(std::string(FightRunner::kHud) + "/GameOverPanel"));
    EXPECT_TRUE(fight.ui().capture("/tmp/captures/runner-defeat.png"));
}

// The whole chapter: rounds, three boss rounds, chests and the victory
// screen. The finger dodges no boss attack, so the hero here cannot die; with
// a new player's health it falls to the first boss.
TEST(FightRunnerTest, AHeroThatCannotDieWinsChapter1AfterItsThreeBosses) {
    FightRunner fight({.seed = 3, .heroId = 1, .heroHp = kUnbeatableHp});
    const FightResult result = fight.Play(kChapterFrames);
    EXPECT_EQ(result.outcome, UIManager::Outcome::Won);
    EXPECT_EQ(result.bossesKilled, 3);
    EXPECT_GT(result.cardsPicked, 0);
    fight.ui().advance(1);
    EXPECT_TRUE(fight.ui().isShown(std::string(FightRunner::kHud) + "/GameWinPanel"));
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(fight.ui().capture("/tmp/captures/runner-victory.png"));
}

TEST(FightRunnerTest, TheFingerWalksTheHeroWithTheHudStickAndTheHeroAimsByIt) {
    FightRunner fight({.seed = 3, .heroId = 1});
    fight.PlayFor(5, 10 * kFramesPerSecond);
    HeroManager* heroes = HeroManager::Instance();
    ASSERT_NE(heroes, nullptr);
    ASSERT_NE(heroes->HeroBaseProxy(), nullptr);
    EXPECT_EQ(heroes->HeroBaseProxy()->finger.get(), UIManager::Instance()->joystick.get());
    const engine::Vec3 start = heroes->POS();
    fight.PlayFor(5, 10 * kFramesPerSecond);
    const engine::Vec3 end = heroes->POS();
    EXPECT_NE(start.x + start.y, end.x + end.y) << "the kiting finger moved the hero";

    fight.PlayFor(80, 100 * kFramesPerSecond);
    EXPECT_EQ(fight.Result().outcome, UIManager::Outcome::Fighting) << "the kiting hero is still alive";
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(fight.ui().capture("/tmp/captures/runner-fight.png"));
}

TEST(FightRunnerTest, TheCardRuleTakesTheMainWeaponThenASecondaryOne) {
    struct Case {
        std::string ids[3];
        int count;
        int pick;
    };
    const Case cases[] = {{{"F001", "W003", "J001"}, 3, 2},
                          {{"F001", "W003", "W001"}, 3, 1},
                          {{"F002", "F001", ""}, 2, 0},
                          {{"W009", "", ""}, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids[0] + " " + c.ids[1] + " " + c.ids[2]);
        EXPECT_EQ(ChooseCard(c.ids, c.count), c.pick);
    }
}

}  // namespace
}  // namespace game::runner
