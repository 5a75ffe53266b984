/*
 * Runs PickUpData::GetReward against one fixed account reply while the fake level manager and fake
 * UI supply the bosses beaten and the kills. The outcome is read from PickUpData's statics, which
 * carry over between cases. The richest case comes first, so later ones also show that old exp,
 * gold and items are cleared.
 */
#include "battle/services/PickUpData.h"

#include <gtest/gtest.h>

#include "account/AccountManager.h"
#include "engine/scene/SceneManager.h"
#include "tests/battle/fakes/BattleFakes.h"

using namespace game;
using namespace game::testing;

TEST(PickUpDataTest, RewardsFollowBossesAndKills) {
    const struct {
        int bossIndex;
        int kills;
        int result, gold, exp;
        bool items;
    } cases[] = {
        {3, 10, 1, 120, 40, true},   // a win takes everything
        {1, 10, 0, 120, 0, true},    // a boss fell: gold and items, no exp
        {0, 10, 0, 120, 0, false},   // no boss: gold only
        {0, 0, 0, 0, 0, false},      // nothing killed: nothing
    };
    LevelClearingData reply;
    reply.body.reward.gold = 120;
    reply.body.reward.exp = 40;
    // One default item is enough, as the cases only ask whether the backpack list is empty.
    reply.body.reward.backpack = {Backpack{}};
    AccountManager::Instance().LevelClearingData = reply;
    auto& ui = InstallFake<RecordingBattleUI>("UIManager");
    auto& level = InstallFake<RecordingLevelManager>("LevelManager");
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bosses " << c.bossIndex << " kills " << c.kills);
        level.BossIndex = c.bossIndex;
        ui.deadNum = c.kills;
        PickUpData::GetReward();
        EXPECT_EQ(PickUpData::result, c.result);
        EXPECT_EQ(PickUpData::gold, c.gold);
        EXPECT_EQ(PickUpData::exp, c.exp);
        EXPECT_EQ(PickUpData::backpacks.empty(), !c.items);
    }
    // The account manager outlives this test, so the reply is taken out again for the tests that
    // follow.
    AccountManager::Instance().LevelClearingData.reset();
}
