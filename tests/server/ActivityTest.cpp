// Sign-in, the growth fund, tasks with their activity boxes and achievements,
// and mail. Second claims are refused with the true state, which the client
// stores over its own.

#include "server/RuleConstants.h"
#include "tests/server/ServerFixture.h"

namespace game::test {
namespace {

// Gives each test a running server with a visitor already logged in. The helpers take expected
// amounts from the rule tables, so the expectations follow when those tables change.
class Activity : public ServerTest {
protected:
    // The base set-up has to come first, since the login needs a server to answer it.
    void SetUp() override {
        ServerTest::SetUp();
        login();
    }

    // Reads the first row of the group only, so the group must not be empty. The sign-in,
    // cumulative and fund expectations use this upper amount, the task claim the lower one.
    int maxOf(int group) const { return tables_.rewardGroup(group).front()->maxNum; }
    int minOf(int group) const { return tables_.rewardGroup(group).front()->minNum; }

    // A run must be started before it can be cleared, so both calls are made here. A failed ASSERT
    // leaves only this helper, and the calling test carries on.
    void playChapter(int kills) {
        ASSERT_TRUE(game("startGame", {{"gameType", "1"}, {"level", "1"}}).ok());
        ASSERT_TRUE(game("levelClearing", {{"gameType", "1"},
                                           {"level", "1"},
                                           {"result", "0"},
                                           {"survivalTime", "60"},
                                           {"killMonster", std::to_string(kills)},
                                           {"killBoss", "0"}})
                        .ok());
    }

    nlohmann::json taskOf(const nlohmann::json& list, int taskId) {
        for (const auto& task : list) {
            if (task["taskId"] == taskId) return task;
        }
        // Indexing this temporary null by key gives null again, which equals no number, so a
        // missing task fails the expectation that asked for it.
        return nullptr;
    }
};

TEST_F(Activity, SignInOncePerDayThroughTheCycleOfDays) {
    const auto data = game("getSignInData").body();
    EXPECT_EQ(data["signInToday"], false);
    EXPECT_EQ(data["signIn"]["signInNum"], 0);
    // Checked with ASSERT so that the test stops early if the reply and the table disagree on the
    // number of boxes.
    ASSERT_EQ(data["signIn"]["cumulativeReward"].size(), tables_.cumulativeDays.size());

    const Reply first = game("signIn");
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.body()["reward"]["gold"], maxOf(tables_.signInDays[0].rewardId));
    EXPECT_EQ(first.body()["signIn"]["signInNum"], 1);
    EXPECT_EQ(first.body()["signInToday"], true);

    // The refused call still carries the day's true state. The count stays at 1 and the gold at 0,
    // which shows that nothing was paid twice.
    const Reply again = game("signIn");
    EXPECT_EQ(again.code(), RefusalCode::AlreadyDone);
    EXPECT_EQ(again.body()["signIn"]["signInNum"], 1);
    EXPECT_EQ(again.body()["signInToday"], true);
    EXPECT_EQ(again.body()["reward"]["gold"], 0);

    advance(kDayMs);
    // Day 2 gives patrol time worth of gold at the chapter's rate.
    const Reply second = game("signIn");
    // The table amount is a number of patrol items, not gold. Each is worth patrolGold minutes at
    // goldPerMin, so 2 items of 60 minutes at 5 gold a minute would come to 600.
    EXPECT_EQ(second.body()["reward"]["gold"], maxOf(tables_.signInDays[1].rewardId) *
                                                   tables_.item(23)->patrolGold *
                                                   tables_.award(1, 1)->goldPerMin);
    advance(kDayMs);
    ASSERT_TRUE(game("signIn").ok());
    advance(kDayMs);
    const Reply restarted = game("signIn");  // the three-day cycle starts over
    EXPECT_EQ(restarted.body()["signIn"]["signInNum"], 1);
    // The place in the cycle returns to 1 after the third day, while the cumulative count goes on
    // to 4. The cumulative boxes depend on the second number.
    EXPECT_EQ(restarted.body()["signIn"]["cumulativeNum"], 4);
}

TEST_F(Activity, CumulativeBoxesOpenWithTheDaysSignedInAndAreClaimedOnce) {
    // No day has been signed in yet, so the box exists but cannot be opened.
    EXPECT_EQ(game("receiveCumulativeReward", {{"day", "2"}}).code(), RefusalCode::NotAvailable);
    ASSERT_TRUE(game("signIn").ok());
    advance(kDayMs);
    const Reply signedIn = game("signIn");
    // Status 1 means the box can be claimed, and it turns to 2 once that is done. The box for day
    // 2 is the first in the list.
    EXPECT_EQ(signedIn.body()["signIn"]["cumulativeReward"][0]["status"], 1);
    const Reply box = game("receiveCumulativeReward", {{"day", "2"}});
    ASSERT_TRUE(box.ok());
    EXPECT_EQ(box.body()["reward"]["gold"], maxOf(tables_.cumulativeDays[0].rewardId));
    EXPECT_EQ(box.body()["signIn"]["cumulativeReward"][0]["status"], 2);
    const Reply again = game("receiveCumulativeReward", {{"day", "2"}});
    EXPECT_EQ(again.code(), RefusalCode::AlreadyDone);
    EXPECT_EQ(again.body()["signIn"]["cumulativeNum"], 2);
    // Day 3 gets NotAllowed, unlike day 2 before its time, which got NotAvailable.
    EXPECT_EQ(game("receiveCumulativeReward", {{"day", "3"}}).code(), RefusalCode::NotAllowed);
}

TEST_F(Activity, TheGrowthFundShowsBoughtTiersOnlyAndPaysEachRowOnce) {
    const auto fund = game("getGrowthFundData").body()["growthFund"];
    // There is one number per fund row: 0 for not reached, 1 for ready to claim and 2 for claimed.
    EXPECT_EQ(fund["firstAward"], nlohmann::json::array({1, 0}));
    EXPECT_FALSE(fund.contains("secondAward"));

    // fundId names the tier and id the row, both counted from 1, whereas the table below is
    // indexed from 0.
    const Reply claim = game("receiveGrowthFundAward", {{"fundId", "1"}, {"id", "1"}});
    ASSERT_TRUE(claim.ok());
    EXPECT_EQ(claim.body()["reward"]["gold"], maxOf(tables_.fund[0].rewards[0]));
    EXPECT_EQ(claim.body()["reward"]["diamond"], 0);  // only the first row of the group
    EXPECT_EQ(game("receiveGrowthFundAward", {{"fundId", "1"}, {"id", "1"}}).code(),
              RefusalCode::AlreadyDone);
    // The two refusals differ: a tier that is not bought is NotAllowed, a row not reached in a
    // bought tier is NotAvailable.
    EXPECT_EQ(game("receiveGrowthFundAward", {{"fundId", "2"}, {"id", "1"}}).code(), RefusalCode::NotAllowed);
    EXPECT_EQ(game("receiveGrowthFundAward", {{"fundId", "1"}, {"id", "2"}}).code(),
              RefusalCode::NotAvailable);

    // Row 1 has already been reached, so the new tier offers it at once. The claim made in the
    // first tier stays marked with 2.
    const auto unlocked = game("unlockGrowthFundLevel", {{"id", "2"}}).body()["growthFund"];
    EXPECT_EQ(unlocked["firstAward"], nlohmann::json::array({2, 0}));
    EXPECT_EQ(unlocked["secondAward"], nlohmann::json::array({1, 0}));
    EXPECT_FALSE(unlocked.contains("thirdAward"));
    ASSERT_TRUE(game("receiveGrowthFundAward", {{"fundId", "2"}, {"id", "1"}}).ok());
    // Unlocking a tier that is already open must not reset it, or its first row could be claimed
    // again.
    EXPECT_EQ(game("unlockGrowthFundLevel", {{"id", "2"}}).body()["growthFund"]["secondAward"],
              nlohmann::json::array({2, 0}));
}

TEST_F(Activity, TasksFollowWhatWasDoneAndPayPointsTowardTheBoxes) {
    const auto before = game("getTaskData").body();
    EXPECT_EQ(before["dailyTask"]["task"].size(), 3u);
    EXPECT_EQ(before["dailyTask"]["activeReward"], nlohmann::json::array({0, 0, 0, 0, 0}));
    EXPECT_EQ(before["weeklyTask"]["task"].size(), 2u);
    ASSERT_EQ(before["achievement"].size(), 3u);  // one per chain; group 401 is never listed
    EXPECT_EQ(before["achievement"][0]["taskId"], 3001);

    // 120 kills go past the target of 100 for task 1003, which makes the limit on the shown
    // progress visible.
    playChapter(120);
    const auto after = game("getTaskData").body();
    EXPECT_EQ(taskOf(after["dailyTask"]["task"], 1001)["status"], 1);
    EXPECT_EQ(taskOf(after["dailyTask"]["task"], 1002)["status"], 0);
    EXPECT_EQ(taskOf(after["dailyTask"]["task"], 1003)["progress"], 100);  // shown up to the target

    // Task 1001 is a daily one, so asking for it under mission type 2 is refused even though it is
    // ready to claim.
    EXPECT_EQ(game("receiveTaskAward", {{"missionType", "2"}, {"taskId", "1001"}}).code(),
              RefusalCode::NotAllowed);
    const Reply claim = game("receiveTaskAward", {{"missionType", "1"}, {"taskId", "1001"}});
    ASSERT_TRUE(claim.ok());
    EXPECT_EQ(claim.body()["reward"]["gold"], minOf(801));
    // The claim adds 20 points, which is enough to make the first activity box ready.
    EXPECT_EQ(claim.body()["dailyTask"]["active"], 20);
    EXPECT_EQ(claim.body()["dailyTask"]["activeReward"][0], 1);
    const Reply again = game("receiveTaskAward", {{"missionType", "1"}, {"taskId", "1001"}});
    EXPECT_EQ(again.code(), RefusalCode::AlreadyDone);
    // Still 20 and not 40: the refused claim adds no points.
    EXPECT_EQ(again.body()["dailyTask"]["active"], 20);
    EXPECT_EQ(game("receiveTaskAward", {{"missionType", "1"}, {"taskId", "1002"}}).code(),
              RefusalCode::NotAvailable);

    // Box 1 holds two gem rows: the later one is what the client shows.
    const Reply box = game("receiveActiveAward", {{"missionType", "1"}, {"boxIndex", "1"}});
    ASSERT_TRUE(box.ok());
    EXPECT_EQ(box.body()["reward"]["diamond"], 8);
    EXPECT_EQ(game("receiveActiveAward", {{"missionType", "1"}, {"boxIndex", "1"}}).code(),
              RefusalCode::AlreadyDone);
    // The 20 points do not reach the second box.
    EXPECT_EQ(game("receiveActiveAward", {{"missionType", "1"}, {"boxIndex", "2"}}).code(),
              RefusalCode::NotAvailable);

    advance(kDayMs);
    const auto nextDay = game("getTaskData").body();
    EXPECT_EQ(nextDay["dailyTask"]["active"], 0);
    EXPECT_EQ(taskOf(nextDay["dailyTask"]["task"], 1001)["status"], 0);
    // The 120 kills of the day before are shown as 50, the target of this achievement. A count
    // that restarted with the day would show 0.
    EXPECT_EQ(nextDay["achievement"][0]["progress"], 50);  // a lifetime count
}

// One purchase counts under its task kind (10) and its achievement kind (24).
TEST_F(Activity, AGoldPackCountsForTheGoldTaskAndTheGoldAchievement) {
    ASSERT_TRUE(game("purchaseGold", {{"id", "1"}, {"payType", field(PayType::Free)}}).ok());
    const auto data = game("getTaskData").body();
    // A single purchase completes the weekly task, while the achievement below counts the same
    // purchase but needs more.
    EXPECT_EQ(taskOf(data["weeklyTask"]["task"], 2002)["status"], 1);
    const auto achievement = taskOf(data["achievement"], 3201);
    EXPECT_EQ(achievement["progress"], 1);
    EXPECT_EQ(achievement["status"], 0);
}

TEST_F(Activity, AClaimedAchievementTurnsIntoTheNextOfItsChainInPlace) {
    // 60 kills are more than the 50 that achievement 3001 asks for, and too few to finish the one
    // after it.
    playChapter(60);
    const Reply claim = game("receiveTaskAward", {{"missionType", "3"}, {"taskId", "3001"}});
    ASSERT_TRUE(claim.ok());
    // The successor takes the same place in the list, so position 0 now holds 3002.
    const auto& next = claim.body()["achievement"][0];
    EXPECT_EQ(next["taskId"], 3002);
    // The full count carries over to the next achievement and does not restart at 0 after the
    // claim.
    EXPECT_EQ(next["progress"], 60);
    EXPECT_EQ(next["status"], 0);
    // Once claimed, 3001 has left the list, so a second claim is NotAllowed and not AlreadyDone.
    EXPECT_EQ(game("receiveTaskAward", {{"missionType", "3"}, {"taskId", "3001"}}).code(),
              RefusalCode::NotAllowed);
    EXPECT_EQ(game("receiveTaskAward", {{"missionType", "3"}, {"taskId", "4001"}}).code(),
              RefusalCode::NotAllowed);
}

TEST_F(Activity, MailArrivesInRowOrderAndItsAttachmentIsTakenOnce) {
    const auto mails = game("getMailData").body()["mail"];
    ASSERT_EQ(mails.size(), 2u);  // the rows of day 1
    EXPECT_EQ(mails[0]["reward"]["diamond"], tables_.mail[0].sum);
    // A mail without an attachment has no reward key at all, not an empty reward.
    EXPECT_FALSE(mails[1].contains("reward"));
    const std::string withGems = std::to_string(mails[0]["id"].get<int>());
    const std::string without = std::to_string(mails[1]["id"].get<int>());

    // Status 1 only marks the mail. Status 2, two lines on, is what takes the attachment, and the
    // diamonds are checked after that.
    ASSERT_TRUE(game("updateMailStatus", {{"id", withGems}, {"status", "1"}}).ok());
    EXPECT_EQ(game("getMailData").body()["mail"][0]["status"], 1);
    ASSERT_TRUE(game("updateMailStatus", {{"id", withGems}, {"status", "2"}}).ok());
    EXPECT_EQ(account("diamond"), tables_.mail[0].sum);
    EXPECT_EQ(game("updateMailStatus", {{"id", withGems}, {"status", "2"}}).code(), RefusalCode::AlreadyDone);
    EXPECT_EQ(game("updateMailStatus", {{"id", without}, {"status", "2"}}).code(), RefusalCode::NotAvailable);
    // Neither refused claim may have changed the balance.
    EXPECT_EQ(account("diamond"), tables_.mail[0].sum);

    advance(2 * kDayMs);
    const auto later = game("getMailData").body()["mail"];
    ASSERT_EQ(later.size(), tables_.mail.size());
    // The mails that arrive later are added behind the first two, so positions in the reply still
    // match the table rows.
    EXPECT_EQ(later[2]["reward"]["gold"], tables_.mail[2].sum);
    EXPECT_FALSE(later.back().contains("reward"));  // gear picked at random travels in no mail

    // From here on the calls are made for another account, which must not be able to change the
    // first visitor's mail.
    login("visitor-2");
    EXPECT_EQ(game("updateMailStatus", {{"id", withGems}, {"status", "1"}}).code(), RefusalCode::NotAllowed);
}

// Drawings and bottles reach the client as the totals it will hold, as every
// reward shows them; the claim gives what the mail showed.
TEST_F(Activity, MailOfDrawingsAndBottlesCarriesTheTotalsHeldOnceClaimed) {
    // Starting amounts above zero make a total differ from the amount that the mail itself brings.
    setAccount("drawing2", 7);
    setAccount("exp_bottle", 3);
    advance(2 * kDayMs);
    const auto mails = game("getMailData").body()["mail"];
    struct Case {
        std::size_t mail;
        int type;
        int subtype;  // 0: any gear slot
    };
    // The three cases are drawings of the fixed slot 2, bottles, and drawings whose slot the
    // server picks.
    for (const Case& c : {Case{3, 3, 2}, Case{4, 4, 0}, Case{5, 3, 0}}) {
        SCOPED_TRACE(c.mail);
        ASSERT_GT(mails.size(), c.mail);
        const auto& reward = mails[c.mail]["reward"];
        ASSERT_EQ(reward["backpack"].size(), 1u);
        const auto& total = reward["backpack"][0];
        EXPECT_EQ(total["type"], c.type);
        const int slot = total["subtype"];
        if (c.type == 3) {
            // A 0 means the slot is not known beforehand, so only the range from 2 to 6 is
            // checked.
            if (c.subtype) {
                EXPECT_EQ(slot, c.subtype);
            }
            EXPECT_GE(slot, 2);
            EXPECT_LE(slot, 6);
        }
        // The column is found from the slot in the reply, so slot 4 leads to drawing4.
        const std::string column = c.type == 4 ? "exp_bottle" : "drawing" + std::to_string(slot);
        // The account is read before the claim. For mail 3 it holds 7 drawings, so a mail bringing
        // 2 would have to show 9.
        EXPECT_EQ(total["amount"], account(column) + tables_.mail[c.mail].sum);
        // The slot is kept until the claim.
        EXPECT_EQ(game("getMailData").body()["mail"][c.mail]["reward"], reward);
        const std::string id = std::to_string(mails[c.mail]["id"].get<int>());
        ASSERT_TRUE(game("updateMailStatus", {{"id", id}, {"status", "2"}}).ok());
        // The balance after the claim must be exactly the total that was shown before it.
        EXPECT_EQ(account(column), total["amount"]);
        // A claimed mail keeps the same total. Adding its amount to the new balance again would
        // show it twice, 11 in place of 9 in the example above.
        EXPECT_EQ(game("getMailData").body()["mail"][c.mail]["reward"]["backpack"][0]["amount"],
                  total["amount"]);
    }
    // Patrol time arrives as the gold it is worth at the patrol rates.
    ASSERT_GT(mails.size(), 6u);
    EXPECT_EQ(mails[6]["reward"]["gold"],
              tables_.mail[6].sum * tables_.item(23)->patrolGold * tables_.award(1, 1)->goldPerMin);
}

}  // namespace
}  // namespace game::test
