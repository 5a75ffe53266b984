// Tutorials and hero picks, account level-ups, feature unlocks and talents.

#include "server/RuleConstants.h"
#include "tests/server/ServerFixture.h"

namespace game::test {
namespace {

// Each test plays one logged-in account on a server started for that test alone. Requests go
// through the small helpers here, while setAccount writes levels and balances straight into the
// database between requests, so a test can reach a state without playing up to it. Results are
// then read from the reply, from the account row, or from both where the two are meant to differ.
class Progress : public ServerTest {
protected:
    // The base class starts the server first, because login() posts to it. login() also fills
    // uid_, which the helpers below send along.
    void SetUp() override {
        ServerTest::SetUp();
        login();
    }
    Reply guide(const std::string& name) { return post("/user/noviceGuide", {{"guideId", name}}, uid_); }
    Reply pick(const std::string& name, const std::string& hero) {
        return post("/user/guideReward", {{"guideId", name}, {"id", hero}}, uid_);
    }
    Reply talent(int id) { return game("unlockTalent", {{"id", std::to_string(id)}}); }
};

TEST_F(Progress, ATutorialIsFinishedOnceAndOnlyKnownOnesCount) {
    const Reply done = guide("guide_control");
    ASSERT_TRUE(done.ok());
    EXPECT_EQ(done.body()["reward"]["gold"], 0);
    EXPECT_EQ(guide("guide_control").code(), RefusalCode::AlreadyDone);
    EXPECT_EQ(guide("guide_unknown").code(), RefusalCode::NotAllowed);
}

TEST_F(Progress, ThePatrolTutorialsIncomeIsCreditedHereAndNotRepeatedInTheReply) {
    const Reply reply = guide(std::string(kGuidePatrol));
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.body()["reward"]["gold"], 0);
    EXPECT_EQ(reply.body()["reward"]["exp"], 0);
    // The income shows only in the account row. Equality with the constants also means the account
    // began with no gold and no experience.
    EXPECT_EQ(account("gold"), kGuidePatrolGold);
    EXPECT_EQ(account("exp"), kGuidePatrolExp);
}

TEST_F(Progress, AHeroPickGivesOneOfTheOfferedHeroesOnce) {
    const Reply reply = pick("guide_1st5pick1", "C003");
    ASSERT_TRUE(reply.ok());
    const auto& hero = reply.body()["reward"]["backpack"][0];
    EXPECT_EQ(hero["itemId"], "C003");
    EXPECT_EQ(hero["type"], 1);
    EXPECT_EQ(hero["subtype"], 1);
    EXPECT_EQ(hero["status"], 1);
    EXPECT_EQ(pick("guide_1st5pick1", "C001").code(), RefusalCode::AlreadyDone);
    // C004 is not among this pick's heroes. The refusal does not use the pick up, as C006 is still
    // accepted below.
    EXPECT_EQ(pick("guide_2nd5pick1", "C004").code(), RefusalCode::NotAllowed);
    EXPECT_EQ(pick("guide_control", "C001").code(), RefusalCode::NotAllowed);
    EXPECT_TRUE(pick("guide_2nd5pick1", "C006").ok());
}

TEST_F(Progress, ALevelUpNeedsTheLevelsExperienceAndPaysTheNewLevelsReward) {
    EXPECT_EQ(game("receiveLvReward").code(), RefusalCode::NotAvailable);
    // The level's need is taken off and the rest is kept: if level 1 needs 100, the account goes
    // from 150 to 50.
    setAccount("exp", tables_.accountLevel(1)->exp + 50);
    const Reply reply = game("receiveLvReward");
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.body()["reward"]["gold"],
              tables_.rewardGroup(tables_.accountLevel(2)->rewardId).front()->minNum);
    EXPECT_EQ(account("lv"), 2);
    EXPECT_EQ(account("exp"), 50);
    // The table's row count serves as the highest level. The large experience leaves the missing
    // next level as the reason for the refusal.
    setAccount("lv", static_cast<std::int64_t>(tables_.accountLevels.size()));
    setAccount("exp", 100000);
    EXPECT_EQ(game("receiveLvReward").code(), RefusalCode::NotAvailable);  // the last level
}

TEST_F(Progress, FeaturesUnlockOnlyOnceReached) {
    EXPECT_EQ(game("unlockSystem", {{"id", "1"}}).code(), RefusalCode::NotAvailable);  // needs level 2
    EXPECT_EQ(game("unlockSystem", {{"id", "8"}}).code(),
              RefusalCode::NotAvailable);  // needs chapter 1 passed
    EXPECT_EQ(game("unlockSystem", {{"id", "99"}}).code(), RefusalCode::NotAllowed);
    setAccount("lv", 2);
    EXPECT_TRUE(game("unlockSystem", {{"id", "1"}}).ok());
    // Unlocking again is accepted, unlike a repeated tutorial, which answers AlreadyDone.
    EXPECT_TRUE(game("unlockSystem", {{"id", "1"}}).ok());
}

TEST_F(Progress, TalentsUnlockInOrderForGoldOrAGene) {
    // The account can't pay for talent 1 either, so this answer shows that the order is checked
    // before the price.
    EXPECT_EQ(talent(2).code(), RefusalCode::NotAllowed);  // talent 1 first
    EXPECT_EQ(talent(1).code(), RefusalCode::NotEnough);
    setAccount("gold", 250);
    ASSERT_TRUE(talent(1).ok());
    EXPECT_EQ(account("gold"), 150);
    EXPECT_EQ(talent(1).code(), RefusalCode::AlreadyDone);
    EXPECT_EQ(talent(220).code(), RefusalCode::NotAllowed);  // outside the rows the tree looks at
    // Talent 2 costs 200, which leaves 9800. That is plenty, so the refusal of talent 3 comes from
    // the level and not from gold.
    setAccount("gold", 10000);
    ASSERT_TRUE(talent(2).ok());
    EXPECT_EQ(talent(3).code(), RefusalCode::NotAvailable);  // needs account level 2

    // The account has no gene yet, but the level is checked first. Once the level fits, the same
    // request answers NotEnough.
    EXPECT_EQ(talent(241).code(), RefusalCode::NotAvailable);
    setAccount("lv", 2);
    EXPECT_EQ(talent(241).code(), RefusalCode::NotEnough);  // no gene
    setAccount("gene", 1);
    ASSERT_TRUE(talent(241).ok());
    EXPECT_EQ(account("gene"), 0);
    // The gold is still 9800: talent 241 was paid for with the gene alone.
    EXPECT_EQ(account("gold"), 10000 - 200);
    const auto login = post("/user/visitorLogin", {{"openId", "visitor-1"}}).body();
    EXPECT_EQ(login["gameData"]["talent"]["general"], 2);
    EXPECT_EQ(login["gameData"]["talent"]["core"], 241);
}

}  // namespace
}  // namespace game::test
