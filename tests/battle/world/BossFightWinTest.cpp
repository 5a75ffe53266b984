/*
 * Plays a whole chapter of three bosses and checks that the third death, and no earlier one, wins
 * the fight. Two fakes do more than record: DirectorGame passes a boss death on to the interface
 * and then to DirectorLevel, which counts it and, at three, calls GameFinish back on the game
 * manager, which opens the win window. The bosses themselves are real and fall to weapon hits.
 * Logs and the boss count run on through all three rounds, so the expected numbers grow with each
 * boss.
 */
#include <gtest/gtest.h>

#include "battle/world/Boss1.h"
#include "battle/world/Boss2.h"
#include "battle/world/Boss3.h"
#include "tests/battle/world/BossArena.h"

using namespace game;
using namespace game::testing;

namespace {

// The director's side of a boss death as the fight expects it: the game
// manager hears first, the interface shows the top bar again, the director
// counts the boss and the third one wins the fight.
class DirectorLevel : public RecordingLevelManager {
public:
    void OnBossDead() override {
        RecordingLevelManager::OnBossDead();
        // Counts first and compares afterwards, so the third death reaches 3 and finishes the
        // fight once; a later death would no longer match.
        ++BossIndex;
        if (BossIndex == 3 && IGameManager::Instance()) IGameManager::Instance()->GameFinish();
    }
};

class DirectorGame : public RecordingGameManager {
public:
    void OnBossDead() override {
        RecordingGameManager::OnBossDead();
        // The interface hears before the level, because the level's call may finish the fight and
        // open the win window from inside it.
        if (IBattleUI* ui = IBattleUI::Instance()) ui->OnBossDead();
        if (ILevelManager* level = ILevelManager::Instance()) level->OnBossDead();
    }
    void GameFinish() override {
        RecordingGameManager::GameFinish();
        if (IBattleUI* ui = IBattleUI::Instance()) ui->CallGameWinWindow();
    }
};

class BossFightWinTest : public BossArena {
protected:
    void SetUp() override {
        BossArena::SetUp();
        // Replaces the plain recording fakes the base SetUp installed, so this must come after it.
        // The inherited pointers are redirected too, and the test's checks read the logs of the
        // new ones.
        level = &InstallFake<DirectorLevel>("LevelManager");
        game = &InstallFake<DirectorGame>("GameManager");
    }
};

}  // namespace

TEST_F(BossFightWinTest, TheThreeBossesOfAChapterFallThroughTheHitPassAndWinTheFight) {
    const int chapter[] = {1, 2, 3};
    int round = 0;
    for (const int id : chapter) {
        SCOPED_TRACE(id);
        level->curIndex = round++;
        // The casts give all branches the common type BossBase&, which the conditional needs;
        // BringIn itself wants the concrete class.
        BossBase& boss = id == 1   ? static_cast<BossBase&>(BringIn<Boss1>(id))
                         : id == 2 ? static_cast<BossBase&>(BringIn<Boss2>(id))
                                   : static_cast<BossBase&>(BringIn<Boss3>(id));
        const engine::Ref<engine::SceneObject> object(&boss.sceneObject());
        // Each round hits for 2000 and steps a frame inside HitEveryBoss, then RunUntil steps
        // another. It waits for the object to vanish, not for the death, so the drops have already
        // come when the counts are read. 60 s is the limit per boss.
        ASSERT_TRUE(RunUntil(
            [&] {
                HitEveryBoss(2000);
                return !object;
            },
            60));
        // The log is never cleared, and the ids run 1, 2, 3, so the id equals the number of chests
        // so far.
        EXPECT_EQ(spawner->log.count("SpawnTreasure"), id);
        EXPECT_EQ(ui->log.count("CallGameWinWindow"), id == 3 ? 1 : 0);
    }
    EXPECT_EQ(level->BossIndex, 3);
    EXPECT_EQ(ui->log.count("BossDead"), 3);
    EXPECT_EQ(ui->log.count("OnBossDead"), 3);
    EXPECT_EQ(game->log.count("GameFinish"), 1);
    // The chests are worth the boss count after each death: 1, 2, 3.
    std::vector<std::string> worths;
    for (const std::string& call : spawner->log.calls) {
        // Keeps what follows the last space, which is the final argument with its bracket: a call
        // ending in ", 0, 2)" gives "2)".
        if (call.rfind("SpawnTreasure", 0) == 0) worths.push_back(call.substr(call.rfind(' ') + 1));
    }
    EXPECT_EQ(worths, (std::vector<std::string>{"1)", "2)", "3)"}));
}
