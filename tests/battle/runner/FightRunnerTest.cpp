// Whole fights of chapter 1 on the real battle scene, played by the fight
// runner's rule-based finger and card rule.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "battle/services/IBattleHeroManager.h"
#include "battle/world/HeroBase.h"
#include "battle/world/HeroManager.h"
#include "tests/battle/runner/FightRunner.h"

namespace game::runner {
namespace {

// Each test builds its own FightRunner from seed 3, steps whole fights of the real scene frame by
// frame and then judges the returned FightResult and what the HUD shows. The runner holds the
// fight's state, so successive Play, PlayFor and Step calls carry the same fight on. Frame caps
// keep a fight that stalls from hanging the run: it then still reads Fighting, and the check of
// its outcome fails. The last test needs no fight and checks ChooseCard alone.
constexpr int kFramesPerSecond = 60;
constexpr int kLossFrames = 300 * kFramesPerSecond;
// 72,000 frames, four times the 18,000 of kLossFrames, since a chapter must be played to its end.
constexpr int kChapterFrames = 1200 * kFramesPerSecond;
// Large enough to outlast the chapter's hits, yet within a 32-bit int, whose limit is
// 2,147,483,647.
constexpr int kUnbeatableHp = 1'000'000'000;
constexpr int kBossLookFrames = 5 * kFramesPerSecond;

// The Passive pilot leaves the hero to its weapon, so a loss must come within 18,000 frames while
// kills still rise above zero.
TEST(FightRunnerTest, AStandingHeroIsOverrunAndTheFightIsLost) {
    FightRunner fight({.seed = 3, .heroId = 1, .pilot = PilotKind::Passive});
    const FightResult result = fight.Play(kLossFrames);
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_EQ(result.outcome, UIManager::Outcome::Lost);
    EXPECT_GT(result.passTime, 0);
    EXPECT_GT(result.kills, 0) << "the hero's weapon fought back";
    // The fight's end stops Play, so the interface is run on a little before the panel is looked
    // for.
    fight.ui().advance(1);
    EXPECT_TRUE(fight.ui().isShown(std::string(FightRunner::kHud) + "/GameOverPanel"));
    EXPECT_TRUE(fight.ui().capture("/tmp/captures/runner-defeat.png"));
}

// The whole chapter: rounds, three boss rounds, chests and the victory
// screen, whatever the finger does.
TEST(FightRunnerTest, AHeroThatCannotDieWinsChapter1AfterItsThreeBosses) {
    FightRunner fight({.seed = 3, .heroId = 1, .timeScale = 2, .heroHp = kUnbeatableHp});
    const FightResult result = fight.Play(kChapterFrames);
    EXPECT_EQ(result.outcome, UIManager::Outcome::Won);
    EXPECT_EQ(result.bossesKilled, 3);
    EXPECT_GT(result.cardsPicked, 0);
    fight.ui().advance(1);
    EXPECT_TRUE(fight.ui().isShown(std::string(FightRunner::kHud) + "/GameWinPanel"));
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(fight.ui().capture("/tmp/captures/runner-victory.png"));
}

// A new player's hero, with its own health and stats, at double speed: the
// finger dodges the bosses' bullets and charges and wins without a revive.
TEST(FightRunnerTest, TheKitingFingerWinsChapter1WithANewPlayersHero) {
    FightRunner fight({.seed = 3, .heroId = 1, .timeScale = 2});
    // A look at the second boss's fight, a while after it came in.
    for (int bossFrames = 0; bossFrames < kBossLookFrames && !fight.Ended() &&
                             fight.Result().frames < kChapterFrames;) {
        fight.Step();
        const UIManager* hud = UIManager::Instance();
        // One boss killed and another on the field means the second. The count restarts at 0 on a
        // frame where this fails, so the loop wants 300 such frames in a row; it also stops if the
        // fight ends or the frame cap is reached.
        const bool secondBoss = hud && hud->bossGO && fight.Result().bossesKilled == 1;
        bossFrames = secondBoss ? bossFrames + 1 : 0;
    }
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(fight.ui().capture("/tmp/captures/pilot-boss.png"));

    // Carries on the fight the loop above left running, so the totals cover it from its first
    // frame.
    const FightResult result = fight.Play(kChapterFrames);
    std::printf("chapter 1: clock %d s, health left %d, bosses %d, level %d, kills %d; lost: %s\n",
                result.passTime, result.heroHp, result.bossesKilled, result.heroLevel, result.kills,
                fight.hurts().Summary().c_str());
    RecordProperty("healthLeft", result.heroHp);
    EXPECT_EQ(result.outcome, UIManager::Outcome::Won) << fight.hurts().Summary();
    EXPECT_EQ(result.bossesKilled, 3);
    EXPECT_GT(result.heroHp, 0) << "won without dying (no revive)";
}

TEST(FightRunnerTest, TheFingerWalksTheHeroWithTheHudStickAndTheHeroAimsByIt) {
    FightRunner fight({.seed = 3, .heroId = 1});
    // Five seconds of fight clock with a cap of 600 frames, twice what they take at time scale 1
    // and 60 frames a second. The hero must exist after this, and the ASSERTs stop the test before
    // a null one is used.
    fight.PlayFor(5, 10 * kFramesPerSecond);
    HeroManager* heroes = HeroManager::Instance();
    ASSERT_NE(heroes, nullptr);
    ASSERT_NE(heroes->HeroBaseProxy(), nullptr);
    // Both must be the same object: the hero reads the very stick that the runner's pointer events
    // move.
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

TEST(FightRunnerTest, TheCardRuleTakesWeaponsThenTheBuffsThatKeepTheHeroAlive) {
    struct Case {
        std::string ids[3];
        int count;
        int pick;
    };
    // In the second case W003 beats W001, as weapons go by place in the offer and not by number.
    // The last two cases offer fewer than three cards, and the slots past count are only filler.
    const Case cases[] = {{{"F001", "W003", "J001"}, 3, 2}, {{"F001", "W003", "W001"}, 3, 1},
                          {{"F002", "F008", "F004"}, 3, 2}, {{"F006", "F001", "F008"}, 3, 2},
                          {{"F0010", "F009", "F005"}, 3, 1}, {{"F001", "F005", ""}, 2, 0},
                          {{"W009", "", ""}, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids[0] + " " + c.ids[1] + " " + c.ids[2]);
        EXPECT_EQ(ChooseCard(c.ids, c.count), c.pick);
    }
}

}  // namespace
}  // namespace game::runner
