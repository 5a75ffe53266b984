/*
 * Drives the daily sign-in panel through its buttons and checks what the player then sees: day
 * cells, boxes, count, bar, red dot and coins. A fetch puts the server's sign-in record into
 * Account(), Reopen builds a lobby from it, and OpenPanel brings the panel up; Claimable and
 * Claimed then read the result back from the scene. That order matters, because the cells fill
 * once per lobby, so a record changed by hand shows only after a Reopen. The tests share state
 * through Account() and PlayerData, and move the server's day with the clock.
 */
#include "lobby/shop/DailyRewardPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "lobby/shop/DailyBoxItem.h"
#include "lobby/shop/DayRewardItem.h"
#include "tests/lobby/shop/RewardPanelsFixture.h"

namespace game {
namespace {

constexpr const char* kPanel = "Canvas/DailyRewardPanel";
constexpr const char* kRewards = "Canvas/RewardOnLobbyPanel";
constexpr int kDays = 7;

std::string Day(int day, const std::string& child = "") {
    return std::string(kPanel) + "/Body/DayRewardItem" + std::to_string(day) +
           (child.empty() ? "" : "/" + child);
}
std::string Box(int box, const std::string& child = "") {
    return std::string(kPanel) + "/Body/DailyBoxItem" + std::to_string(box) +
           (child.empty() ? "" : "/" + child);
}

class DailyRewardPanelTest : public shoptest::RewardPanelsFixture {
protected:
    DailyRewardPanel& Panel() { return *Lobby().DailyRewardPanel.get(); }
    // Grow and punch are the whole opening; the extra 0.05 s puts the panel past its end before
    // anything is pressed.
    void OpenPanel() {
        Panel().OpenPanel();
        ui.advance(UIConst::kPopupGrowSeconds + UIConst::kPopupPunchSeconds + 0.05f);
    }
    // ASSERT_TRUE returns only from this helper: a failed fetch is recorded, but the calling test
    // goes on.
    void FetchSignIn() {
        ASSERT_TRUE(Fetch([](auto done) { Account().GetSignInData(done); }));
    }
    // Days whose claim button shows, and days marked claimed.
    std::vector<int> Claimable() const {
        std::vector<int> days;
        for (int d = 1; d <= kDays; ++d) {
            if (ui.isShown(Day(d, DayRewardItem::kClickName)) &&
                ui.interactable(Day(d, DayRewardItem::kClickName)))
                days.push_back(d);
        }
        return days;
    }
    std::vector<int> Claimed() const {
        std::vector<int> days;
        for (int d = 1; d <= kDays; ++d) {
            const bool mark = ui.isShown(Day(d, DayRewardItem::kTipGetName));
            // The claimed mark and the mask over the cell must agree, so a half-updated cell fails
            // here with its day number, whatever the test itself expects.
            EXPECT_EQ(mark, ui.isShown(Day(d, DayRewardItem::kGetMaskName))) << d;
            if (mark) days.push_back(d);
        }
        return days;
    }
    void CloseRewards() {
        ui.advance(2);
        ui.press(std::string(kRewards) + "/Btn_close");
        ui.step();
    }
};

TEST_F(DailyRewardPanelTest, DayCellsCountAndBarFollowTheStoredRecord) {
    FetchSignIn();
    struct Case {
        int signInNum;
        bool today;
        int cumulative;
        // The day after signInNum, unless today is done: 3 gives day 4, or none with today set.
        std::vector<int> claimable;
        std::vector<int> claimed;
        // The bar runs over tens of the cumulative count: 13 gives 0.3, 26 gives 0.6, and 10
        // starts again at 0.
        float bar;
    };
    const Case cases[] = {
        {0, false, 0, {1}, {}, 0},
        {3, false, 13, {4}, {1, 2, 3}, 0.3f},
        {3, true, 10, {}, {1, 2, 3}, 0},
        {6, false, 26, {7}, {1, 2, 3, 4, 5, 6}, 0.6f},
        {7, true, 7, {}, {1, 2, 3, 4, 5, 6, 7}, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("signInNum " + std::to_string(c.signInNum) + (c.today ? " done today" : ""));
        Account().SignInData->body.signIn.signInNum = c.signInNum;
        Account().SignInData->body.signIn.cumulativeNum = c.cumulative;
        Account().SignInData->body.signInToday = c.today;
        Reopen();  // the cells fill once per lobby
        OpenPanel();
        EXPECT_EQ(Claimable(), c.claimable);
        EXPECT_EQ(Claimed(), c.claimed);
        EXPECT_EQ(Panel().RedDot(), !c.claimable.empty());
        EXPECT_EQ(ui.text(std::string(kPanel) + "/Body/text_dayValue"), std::to_string(c.cumulative));
        EXPECT_NEAR(ui.fill(std::string(kPanel) + "/Body/img_bar"), c.bar, 1e-5f);
    }
}

TEST_F(DailyRewardPanelTest, IdleGoldAndExperienceCellsKeepTheRatesOfTheChapterReachedAtLobbyBuild) {
    FetchSignIn();
    PlayerData::AllLevelMap.assign(6, ItemData{{"0", "0", "0"}});
    PlayerData::LockLevelCount = 3;
    Reopen();
    // Day 4 gives 2 units of idle gold, day 6 two of idle experience.
    struct Case {
        int day;
        int item;
        int kind;
    };
    // Worked out while LockLevelCount is still 3. Moved below the change to 6, it would no longer
    // stand for the rates the cells were filled with.
    std::vector<int> expected;
    const Case cases[] = {{4, LobbyUIController::kPatrolGoldKey, UIConst::kPatrolGold},
                          {6, LobbyUIController::kPatrolExpKey, 2}};
    for (const Case& c : cases) {
        const static_item_data& row =
            *static_item_data::GetTable(TabGet::Get_static_item_data_ORDERID(c.item));
        // Two units, each worth the item row's minutes for its kind; GetTimeNumber turns the
        // minutes into the amount shown.
        const int minutes = 2 * (c.kind == UIConst::kPatrolGold ? row.PatrolGold : row.PatrolExp);
        expected.push_back(UIConst::GetTimeNumber(minutes, c.kind));
    }
    OpenPanel();
    // A chapter opened later does not change the cells of this lobby.
    PlayerData::LockLevelCount = 6;
    // Closes and opens the panel without Reopen, so the lobby and its filled cells stay the same.
    Panel().ClosePanel();
    OpenPanel();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].day);
        // Above the raw count of 2, so a cell that showed the units unconverted, "x2", could not
        // pass.
        EXPECT_GT(expected[i], 2);
        EXPECT_EQ(ui.text(Day(cases[i].day, "trans_rewardRoot/RewardItem(Clone)/text_value")),
                  "x" + std::to_string(expected[i]));
    }
}

TEST_F(DailyRewardPanelTest, ADayIsClaimedOncePerServerDayWithOneRequestPerTap) {
    FetchSignIn();
    Reopen();
    OpenPanel();
    ASSERT_EQ(Claimable(), std::vector<int>{1});
    Capture("daily");
    const int coins = PlayerData::Coin;

    // Two taps before the reply send one request.
    ASSERT_TRUE(ui.press(Day(1, DayRewardItem::kClickName)));
    ui.advance(0.2f);
    // Not asserted, since the button may already refuse the second tap; the coin total below shows
    // whether it counted. A second claim would bring the gain to 2000.
    ui.press(Day(1, DayRewardItem::kClickName));
    ui.advance(0.2f);
    ASSERT_TRUE(Idle());
    ui.advance(0.3f);
    EXPECT_EQ(PlayerData::Coin, coins + 1000);  // day 1 gives 1000 gold, once
    EXPECT_TRUE(ui.isShown(kRewards));
    EXPECT_TRUE(Account().SignInData->body.signInToday);
    EXPECT_EQ(Claimable(), std::vector<int>{});
    EXPECT_EQ(Claimed(), std::vector<int>{1});
    EXPECT_EQ(ui.text(std::string(kPanel) + "/Body/text_dayValue"), "1");
    CloseRewards();

    // Later the same day the server still says done; past its midnight day 2 opens.
    clock->advance(13 * 60 * 60 * 1000LL);  // 23:00
    // signInToday comes with the record, so passing midnight shows in the cells only after a new
    // fetch and a new lobby.
    FetchSignIn();
    Reopen();
    OpenPanel();
    EXPECT_EQ(Claimable(), std::vector<int>{});
    clock->advance(2 * 60 * 60 * 1000LL);  // 01:00 the next day
    FetchSignIn();
    Reopen();
    OpenPanel();
    EXPECT_EQ(Claimable(), std::vector<int>{2});
    EXPECT_EQ(Claimed(), std::vector<int>{1});
}

TEST_F(DailyRewardPanelTest, ABoxOpensOnceTheCountReachesItsDayAndALockedOneOnlyPreviews) {
    // Claims two days straight through Account(), without the panel. The clock moves a day after
    // each one, so the count ends at 2 and a third day is open.
    for (int day = 0; day < 2; ++day) {
        ASSERT_TRUE(Fetch([](auto done) { Account().ReceiveOfSignInData(done); }));
        clock->advance(shoptest::kDayMs);
    }
    FetchSignIn();
    Reopen();
    OpenPanel();
    // Box 1 asks for 2 days and the count is 2, so reaching the day is enough.
    EXPECT_EQ(ui.text(Box(1, DailyBoxItem::kDayName)), "2");
    EXPECT_TRUE(ui.isShown(Box(1, "img_canGet")));
    EXPECT_FALSE(ui.isShown(Box(2, "img_canGet")));
    EXPECT_TRUE(Panel().RedDot());
    Capture("boxes");

    // A locked box shows its rewards above itself and asks the server nothing.
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(ui.press(Box(2, DailyBoxItem::kClickName)));
    ui.advance(0.2f);
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(Account().ReceiveCumulativeSignInData.has_value());
    EXPECT_TRUE(ui.isShown("Canvas/TipRwardFrame")) << ui.dump("Canvas/TipRwardFrame");

    const int coins = PlayerData::Coin;
    ASSERT_TRUE(ui.press(Box(1, DailyBoxItem::kClickName)));
    ui.advance(0.2f);
    ui.press(Box(1, DailyBoxItem::kClickName));
    ui.advance(0.2f);
    ASSERT_TRUE(Idle());
    ui.advance(0.3f);
    EXPECT_EQ(PlayerData::Coin, coins + 2000);  // the first box gives 2000 gold, once
    EXPECT_TRUE(ui.isShown(kRewards));
    EXPECT_FALSE(ui.interactable(Box(1, DailyBoxItem::kClickName)));
    EXPECT_TRUE(ui.isShown(Box(1, DailyBoxItem::kTipGetName)));
    EXPECT_FALSE(ui.isShown(Box(1, "img_canGet")));
}

TEST_F(DailyRewardPanelTest, ClosingKeepsTheRedDotWhileADayIsClaimable) {
    FetchSignIn();
    Reopen();
    OpenPanel();
    ASSERT_TRUE(ui.press(std::string(kPanel) + "/Body/Btn_close"));
    EXPECT_FALSE(ui.isShown(kPanel));
    // Day 1 is still unclaimed, so closing must not clear the dot. The close button must stop
    // taking presses along with the panel.
    EXPECT_TRUE(Panel().RedDot());
    EXPECT_FALSE(ui.interactable(std::string(kPanel) + "/Body/Btn_close"));
}

}  // namespace
}  // namespace game
