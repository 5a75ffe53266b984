/*
 * Checks the growth fund view: three reward tracks of fifteen rows, one free and two behind locked
 * tiers. Row r is reached at level 2r; the level moves the line, backgrounds and markers, and
 * makes rewards of an open track claimable. The level exists twice, in the server's account, which
 * decides the fetched statuses, and in PlayerData, which the client works from, so a test sets the
 * one it means to exercise. FetchFund fills the record, Reopen builds a lobby on it and ShowView
 * opens the view.
 */
#include "lobby/shop/GrowthFundView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/LobbyTables.h"
#include "core/state/PlayerData.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shop/GrowthFundItem.h"
#include "tests/lobby/shop/RewardPanelsFixture.h"

namespace game {
namespace {

constexpr const char* kView = "Canvas/GrowthFundView";
constexpr const char* kContent = "Canvas/GrowthFundView/Viewport/Content/";
constexpr int kFundRows = 15;

// Scene names count tracks and rows from 1: Item(2, 1) ends in "GrowthFundItem2_1", and a child is
// looked up below it.
std::string Item(int payType, int row, const std::string& child = "") {
    return std::string(kContent) + "GrowthFundItem" + std::to_string(payType) + "_" + std::to_string(row) +
           (child.empty() ? "" : "/" + child);
}

class GrowthFundViewTest : public shoptest::RewardPanelsFixture {
protected:
    static GrowthFundView& View() { return *Lobby().GrowthFundView.get(); }
    // Track 1 is freeRewards, 2 is pay1Rewards and any other number pay2Rewards. Rows are 1-based;
    // row 0 would wrap to a huge index.
    static GrowthFundItem& Reward(int payType, int row) {
        auto& track = payType == 1   ? View().freeRewards
                      : payType == 2 ? View().pay1Rewards
                                     : View().pay2Rewards;
        return *track[static_cast<std::size_t>(row - 1)].get();
    }
    void FetchFund() {
        ASSERT_TRUE(Fetch([](auto done) { Account().GetGrowthFundData(done); }));
    }
    void ShowView() {
        Lobby().OpenView(ViewType::GrowthFund);
        ui.advance(0.3f);
    }
    // Rows of a track whose reward is in `status`.
    std::vector<int> RowsIn(int payType, int status) {
        // Reads the status held by the items, not what is on screen, so it works before ShowView.
        std::vector<int> rows;
        for (int row = 1; row <= kFundRows; ++row) {
            if (Reward(payType, row).status() == status) rows.push_back(row);
        }
        return rows;
    }
    void Claim(int payType, int row) {
        // The press is asserted, so a test that taps twice needs both taps to be taken; its totals
        // then show that the second claimed nothing more.
        ASSERT_TRUE(ui.press(Item(payType, row, GrowthFundItem::kClickName)));
        ui.advance(0.2f);
    }
    float Height(const std::string& path) const {
        return static_cast<const engine::RectTransform&>(ui.find(path).transform()).sizeDelta().y;
    }
};

TEST_F(GrowthFundViewTest, TheLineBackgroundsAndMarkersFollowTheLevelReached) {
    FetchFund();
    struct Case {
        int level;
        // level / 2, at most 15: level 5 gives 2, 12 gives 6, and 40 would give 20 but stops at
        // the last row.
        int reached;  // rows 2, 4, 6 ... levels
    };
    for (const Case c : {Case{1, 0}, Case{5, 2}, Case{12, 6}, Case{40, kFundRows}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        PlayerData::PlayerLevel = c.level;
        Reopen();
        ShowView();
        const bool any = c.reached > 0;
        for (int t = 1; t <= 3; ++t) {
            const std::string bg = std::string(kContent) + "img_bg" + std::to_string(t);
            EXPECT_EQ(ui.isShown(bg), any);
            if (any) {
                // 265 for the first row and 250 for each further one: level 5 gives 515, level 12
                // gives 1515.
                EXPECT_FLOAT_EQ(Height(bg), 265 + 250 * (c.reached - 1));
            }
        }
        const std::string line = std::string(kContent) + "LineOrigin/rectTra_line";
        EXPECT_EQ(ui.isShown(line), any);
        if (any) {
            const auto& rect = static_cast<const engine::RectTransform&>(ui.find(line).transform());
            // The line moves by the same 250 per row: 1300 at the first, 1050 at level 5, -2200
            // with all 15 reached.
            EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 1300 - 250 * (c.reached - 1));
        }
        for (int row = 1; row <= kFundRows; ++row) {
            // kLockSprite is the picture of a reached row, whatever its name suggests; rows not
            // yet reached show "Sprite/lock".
            EXPECT_EQ(ui.sprite(std::string(kContent) + "img_level" + std::to_string(row)),
                      row <= c.reached ? GrowthFundView::kLockSprite : "Sprite/lock")
                << row;
        }
        if (c.level == 5) Capture("fund");
    }
}

TEST_F(GrowthFundViewTest, TracksAreClaimedByAccountLevelAndTiersOnlyOnceUnlocked) {
    SetServerLevel(5);
    PlayerData::PlayerLevel = 5;
    FetchFund();
    Reopen();  // the lobby draws the rewards as it opens
    // Level 5 reaches rows 1 and 2, which need 2 and 4. The second track has nothing claimable
    // because its tier is locked, not for want of level.
    EXPECT_EQ(RowsIn(1, GrowthFundItem::kClaimable), (std::vector<int>{1, 2}));
    EXPECT_EQ(RowsIn(2, GrowthFundItem::kClaimable), std::vector<int>{});
    EXPECT_TRUE(View().CanGetRewards());
    ShowView();
    EXPECT_TRUE(ui.isShown(Item(2, 1, GrowthFundItem::kLockName)));
    EXPECT_FALSE(ui.isShown(Item(1, 1, GrowthFundItem::kLockName)));
    EXPECT_TRUE(ui.isShown(Item(1, 1, GrowthFundItem::kTipGetName)));
    EXPECT_EQ(ui.find(Item(1, 3, GrowthFundItem::kBgName)).getComponent<engine::Image>()->look(),
              engine::ImageLook::Mask);
    EXPECT_EQ(ui.find(Item(1, 3, GrowthFundItem::kLockName)).getComponent<engine::Image>()->look(),
              engine::ImageLook::Normal);

    // Two taps on a free reward send one claim; only that reward is claimed.
    const int gems = PlayerData::Gem;
    Claim(1, 1);
    Claim(1, 1);
    ASSERT_TRUE(Idle());
    ui.advance(0.2f);
    EXPECT_EQ(PlayerData::Gem, gems + 25);
    EXPECT_EQ(RowsIn(1, GrowthFundItem::kClaimed), std::vector<int>{1});
    EXPECT_EQ(RowsIn(1, GrowthFundItem::kClaimable), std::vector<int>{2});
    EXPECT_EQ(Account().GrowthFundData->body.growthFund.firstAward[0], GrowthFundItem::kClaimed);
    EXPECT_TRUE(ui.isShown(Item(1, 1, GrowthFundItem::kGetName)));
    // Row 2 is still waiting, so one claim does not clear the sign.
    EXPECT_TRUE(View().CanGetRewards());
    ui.advance(2);
    ui.press("Canvas/RewardOnLobbyPanel/Btn_close");

    // A locked tier's reward asks nothing of the server.
    ASSERT_TRUE(Idle());
    const int before = PlayerData::Gem;
    Claim(2, 1);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(PlayerData::Gem, before);
    EXPECT_EQ(Reward(2, 1).status(), GrowthFundItem::kNotClaimable);

    ASSERT_TRUE(ui.press(std::string(kView) + "/" + GrowthFundView::kBuy1Name));
    ui.advance(0.2f);
    ASSERT_TRUE(Idle());
    // True here means that the tier is open: buying the first one sets IsLockGrowthFund2 and
    // leaves IsLockGrowthFund3 alone.
    EXPECT_TRUE(PlayerData::IsLockGrowthFund2);
    EXPECT_FALSE(PlayerData::IsLockGrowthFund3);
    EXPECT_EQ(RowsIn(2, GrowthFundItem::kClaimable), (std::vector<int>{1, 2}));
    EXPECT_FALSE(ui.isShown(Item(2, 1, GrowthFundItem::kLockName)));
    EXPECT_TRUE(ui.isShown(Item(3, 1, GrowthFundItem::kLockName)));
    EXPECT_EQ(RowsIn(1, GrowthFundItem::kClaimed), std::vector<int>{1});  // kept through the unlock
    Capture("fund-unlocked");
    Claim(2, 1);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(PlayerData::Gem, gems + 25 + 80);
    EXPECT_EQ(RowsIn(2, GrowthFundItem::kClaimed), std::vector<int>{1});
}

TEST_F(GrowthFundViewTest, ALevelUpMarksReachedRewardsClaimableWithoutAskingTheServer) {
    FetchFund();  // the server's account is still level 1: nothing claimable
    // Row 1 is marked claimed by hand, so the refresh has to keep it while level 4 turns row 2
    // claimable.
    Account().GrowthFundData->body.growthFund.firstAward[0] = GrowthFundItem::kClaimed;
    PlayerData::PlayerLevel = 1;
    Reopen();
    EXPECT_FALSE(View().CanGetRewards());
    PlayerData::PlayerLevel = 4;
    View().RefreshReward(true);  // on the client alone: nothing to wait for
    EXPECT_EQ(RowsIn(1, GrowthFundItem::kClaimed), std::vector<int>{1});
    EXPECT_EQ(RowsIn(1, GrowthFundItem::kClaimable), std::vector<int>{2});
    EXPECT_EQ(RowsIn(2, GrowthFundItem::kClaimable), std::vector<int>{});
    EXPECT_TRUE(View().CanGetRewards());
}

TEST_F(GrowthFundViewTest, LeavingShowsTheBattleViewAndTheTabBar) {
    FetchFund();
    Reopen();
    // Hidden by hand, so its being shown at the end proves that leaving the view switched it on.
    Lobby().DownBtns->sceneObject().setActive(false);
    ShowView();
    ASSERT_TRUE(ui.press(std::string(kView) + "/" + GrowthFundView::kExitName));
    ui.advance(0.3f);
    EXPECT_FALSE(ui.isShown(kView));
    EXPECT_TRUE(ui.isShown("Canvas/LobbyView"));
    EXPECT_TRUE(ui.isShown("Canvas/DownBtns"));
}

}  // namespace
}  // namespace game
