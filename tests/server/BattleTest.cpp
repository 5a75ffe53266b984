// Chapter and challenge battles: what starting costs, what clearing records
// and gives, the chapter boxes, sweeps and the revive.

#include "server/RuleConstants.h"
#include "tests/server/ServerFixture.h"

namespace game::test {
namespace {

// Runs battles through the server's own requests and checks the reply, the stored account and the
// refusals against one another. The base fixture is set up first and then a player is logged in,
// since the game requests are made for that player. A test normally goes from start to clear,
// because a clearing uses up the start before it and is refused without one. Expected amounts are
// worked out from the rows in tables_, so they follow the table data. Where a refusal must leave
// no trace, two snapshots are compared around it.
class Battle : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        login();
    }

    Reply start(int gameType, int level) {
        return game("startGame", {{"gameType", std::to_string(gameType)}, {"level", std::to_string(level)}});
    }

    Reply clear(int gameType, int level, int result, int survival, int kills, int bosses) {
        return game("levelClearing", {{"gameType", std::to_string(gameType)},
                                      {"level", std::to_string(level)},
                                      {"result", std::to_string(result)},
                                      {"survivalTime", std::to_string(survival)},
                                      {"killMonster", std::to_string(kills)},
                                      {"killBoss", std::to_string(bosses)}});
    }

    // Logs in a second time to read the stored chapter, as the login reply carries the saved game
    // data. The open id is fixed, so this suits tests that play as visitor-1.
    int chapter() {
        return post("/user/visitorLogin", {{"openId", "visitor-1"}}).body()["gameData"]["level"];
    }
};

TEST_F(Battle, StartingAChapterTakesItsEnergyAndStartsTheRecoveryTimer) {
    const Reply reply = start(1, 1);
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.body()["energyTimer"], kStartMs);
    // A new account begins at the energy cap, so one start leaves the cap less the chapter's cost.
    EXPECT_EQ(account("energy"), tables_.limit(kConfigEnergyCap) - tables_.chapter(1)->energyCost);

    EXPECT_EQ(start(1, 2).code(), RefusalCode::NotAllowed);  // not open yet
    // One point below the cost is the tightest case that must fail. The snapshot is taken after
    // this change, so it covers the refused start alone.
    setAccount("energy", tables_.chapter(1)->energyCost - 1);
    const std::string before = snapshot();
    const Reply shortOfEnergy = start(1, 1);
    EXPECT_EQ(shortOfEnergy.code(), RefusalCode::NotEnough);
    // A refusal by the rules still travels as HTTP 200; the envelope's code is what tells the
    // client.
    EXPECT_EQ(shortOfEnergy.status, 200);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Battle, AWonChapterRecordsItsBoxesOpensTheNextAndPaysByTheChapterRates) {
    ASSERT_TRUE(start(1, 1).ok());
    const Reply reply = clear(1, 1, 1, 400, 50, 3);
    ASSERT_TRUE(reply.ok());
    const AwardRow& rates = *tables_.firstAward(1);
    const auto& reward = reply.body()["reward"];
    // The product comes before the integer division, and the order matters: a rate of 30 gives 30
    // * 400 / 60 = 200, while 400 / 60 first would give 6 and then 180.
    EXPECT_EQ(reward["gold"], rates.goldPerMin * 400 / 60);
    EXPECT_EQ(reward["exp"], rates.expPerMin * 400 / 60);
    ASSERT_EQ(reward["backpack"].size(), 3u);  // one piece of equipment per boss
    for (const auto& entry : reward["backpack"]) EXPECT_EQ(entry["type"], 2);
    // The box field is a string holding a list, one mark per box. At 400 seconds the first two are
    // earned (1) and the third is not (0).
    EXPECT_EQ(reply.body()["levelData"],
              nlohmann::json::parse(R"([{"level":1,"gameResult":1,"survivalTime":400,"box":"[1,1,0]"}])"));
    EXPECT_EQ(account("gold"), rates.goldPerMin * 400 / 60);
    EXPECT_EQ(chapter(), 2);
}

TEST_F(Battle, ALossKeepsTheBestTimeAndOpensNothing) {
    ASSERT_TRUE(start(1, 1).ok());
    ASSERT_TRUE(clear(1, 1, 1, 500, 10, 3).ok());
    ASSERT_TRUE(start(1, 1).ok());
    // Shorter, lost and without kills: each value is worse than the stored win, so any field that
    // got overwritten would show up below.
    const Reply loss = clear(1, 1, 0, 100, 0, 0);
    ASSERT_TRUE(loss.ok());
    EXPECT_EQ(loss.body()["reward"]["gold"], 0);  // no kills
    EXPECT_EQ(loss.body()["reward"]["exp"], 0);   // no win
    EXPECT_EQ(loss.body()["levelData"][0]["survivalTime"], 500);
    EXPECT_EQ(loss.body()["levelData"][0]["gameResult"], 1);
    EXPECT_EQ(chapter(), 2);
}

TEST_F(Battle, AClearingWithoutAStartIsRefusedWithTheStoredRecord) {
    ASSERT_TRUE(start(1, 1).ok());
    ASSERT_TRUE(clear(1, 1, 1, 200, 5, 0).ok());
    const std::string before = snapshot();
    // A longer time than the stored 200 is sent on purpose, because accepting it would visibly
    // change the record and the reward.
    const Reply again = clear(1, 1, 1, 600, 500, 3);
    EXPECT_EQ(again.code(), RefusalCode::NotAllowed);
    EXPECT_EQ(again.body()["reward"]["gold"], 0);
    EXPECT_TRUE(again.body()["reward"]["backpack"].empty());
    // Merging the stored record into the client's list changes nothing there.
    EXPECT_EQ(again.body()["levelData"][0]["survivalTime"], 200);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Battle, ChapterBoxesAreClaimedOnceEachWhenEarned) {
    ASSERT_TRUE(start(1, 1).ok());
    // The battle is lost, yet its 400 seconds still earn boxes 1 and 2, so boxes depend on
    // survival time and not on winning.
    ASSERT_TRUE(clear(1, 1, 0, 400, 1, 0).ok());
    const Reply box1 = game("receiveLevelAward", {{"level", "1"}, {"boxIndex", "1"}});
    ASSERT_TRUE(box1.ok());
    const int groupOfBox1 = tables_.award(1, 1)->rewardId;
    // The comparison is exact, so it relies on the first row of the group paying gold at its
    // maxNum.
    EXPECT_EQ(box1.body()["reward"]["gold"], tables_.rewardGroup(groupOfBox1).front()->maxNum);
    EXPECT_EQ(game("receiveLevelAward", {{"level", "1"}, {"boxIndex", "1"}}).code(),
              RefusalCode::AlreadyDone);
    // Box 3 was not reached in 400 seconds, and chapter 2 below has no record at all; both give
    // the same code, unlike the repeated claim above.
    EXPECT_EQ(game("receiveLevelAward", {{"level", "1"}, {"boxIndex", "3"}}).code(),
              RefusalCode::NotAvailable);
    EXPECT_EQ(game("receiveLevelAward", {{"level", "2"}, {"boxIndex", "1"}}).code(),
              RefusalCode::NotAvailable);
    const auto login = post("/user/visitorLogin", {{"openId", "visitor-1"}});
    // Claiming turns a mark from 1 to 2: box 1 is taken, box 2 is earned but waiting, box 3 is not
    // earned.
    EXPECT_EQ(login.body()["gameData"]["levelData"][0]["box"], "[2,1,0]");
}

TEST_F(Battle, TheGoldChallengeUsesAttemptsOpensLevelsInTurnAndSweepsWonOnes) {
    const ChallengeRow& first = tables_.challenges[0];
    const ChallengeRow& second = tables_.challenges[1];
    const Reply data = game("getChallengeData");
    EXPECT_EQ(data.body()["goldLevel"], tables_.limit(kConfigChallengeAttempts));
    ASSERT_EQ(data.body()["LevelData"].size(), 1u);
    EXPECT_EQ(data.body()["LevelData"][0]["level"], first.levelId);

    // The second level stays closed until the first is won, which is why the list above holds one
    // entry.
    EXPECT_EQ(start(2, second.levelId).code(), RefusalCode::NotAllowed);
    ASSERT_TRUE(start(2, first.levelId).ok());
    EXPECT_EQ(account("energy"), tables_.limit(kConfigEnergyCap));  // the challenge costs no energy
    // Fifty kills beyond the cap must pay nothing extra: with a cap of 100, 150 kills are paid as
    // 100. The two bosses bring the first two boss rewards.
    const Reply won = clear(2, first.levelId, 1, 300, first.killCap + 50, 2);
    ASSERT_TRUE(won.ok());
    EXPECT_EQ(won.body()["reward"]["gold"], first.goldPerKill * first.killCap +
                                                tables_.rewardGroup(first.bossRewards[0]).front()->minNum +
                                                tables_.rewardGroup(first.bossRewards[1]).front()->minNum);
    EXPECT_EQ(won.body()["reward"]["resurrection"], 1);  // the complete reward

    const Reply after = game("getChallengeData");
    EXPECT_EQ(after.body()["goldLevel"], tables_.limit(kConfigChallengeAttempts) - 1);
    ASSERT_EQ(after.body()["LevelData"].size(), 2u);
    EXPECT_EQ(after.body()["LevelData"][0]["gameResult"], 1);
    EXPECT_EQ(after.body()["LevelData"][1]["level"], second.levelId);

    // After the win the second level is open but not yet won, and a sweep needs a win.
    EXPECT_EQ(game("sweepGoldLevel", {{"level", std::to_string(second.levelId)}}).code(),
              RefusalCode::NotAllowed);
    const Reply sweep = game("sweepGoldLevel", {{"level", std::to_string(first.levelId)}});
    ASSERT_TRUE(sweep.ok());
    EXPECT_GT(sweep.body()["reward"]["diamond"].get<int>(), 0);  // all three bosses' rewards
    ASSERT_TRUE(game("sweepGoldLevel", {{"level", std::to_string(first.levelId)}}).ok());
    // Battles and sweeps draw on the same attempts. One battle and two sweeps have used them up,
    // so this sequence fits a limit of three; a start is refused for the same reason.
    EXPECT_EQ(game("sweepGoldLevel", {{"level", std::to_string(first.levelId)}}).code(),
              RefusalCode::NotAvailable);
    EXPECT_EQ(start(2, first.levelId).code(), RefusalCode::NotAvailable);
}

TEST_F(Battle, AReviveTakesACoin) {
    // A new account holds no coin, so the revive fails until two are set; one is then left.
    EXPECT_EQ(game("resurrection").code(), RefusalCode::NotEnough);
    setAccount("resurrection", 2);
    EXPECT_TRUE(game("resurrection").ok());
    EXPECT_EQ(account("resurrection"), 1);
}

}  // namespace
}  // namespace game::test
