// The item tooltip and the reward preview frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/TabGet.h"
#include "core/state/ItemData.h"
#include "core/state/UIConst.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "lobby/shell/RwardItem.h"
#include "lobby/shell/TipItemFrame.h"
#include "lobby/shell/TipRwardFrame.h"
#include "tests/lobby/shell/LobbyFixture.h"

namespace game {
namespace {

constexpr const char* kRewardFrame = "Canvas/TipRwardFrame";
constexpr const char* kItemFrame = "Canvas/TipItemFrame";
constexpr float kOpening = UIConst::kPopupGrowSeconds + UIConst::kPopupPunchSeconds;

// Reward-table rows of the data set: 1 gold 750; the level-reward rows of two hours of patrol gold and of patrol
// experience, found by their reward so an edit of the table does not move them.
constexpr int kGoldRow = 1;
constexpr int kPatrolGoldReward = 4004;
constexpr int kPatrolExpReward = 4006;

// Takes the first row when several give the same reward. 0 stands for no match, so a caller must
// rule it out before passing the row to OpenFrame.
int FirstRowOf(int rewardId) {
    const std::vector<int> rows = TabGet::Get_static_reward_data_ORDERIDs(rewardId);
    return rows.empty() ? 0 : rows.front();
}

class TooltipTest : public lobbytest::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Set before OpenLobby, so the lobby opens on this state.
        PlayerData::LockLevelCount = 1;
        PlayerData::AllLevelMap = {ItemData{{"0", "0", "0"}}};
        OpenLobby();
    }
    TipRwardFrame& Rewards() const { return *Lobby().TipRwardFrame; }
    TipItemFrame& Item() const { return *Lobby().TipItemFrame; }
    // Renders the children in order as "item id:number", so one vector comparison checks which
    // icons are there, their amounts, their order and their count. A child without a RwardItem
    // becomes "?" and makes the comparison fail instead of being skipped.
    static std::vector<std::string> Icons(const engine::Transform& list) {
        std::vector<std::string> icons;
        for (int i = 0; i < list.childCount(); ++i) {
            const auto* icon = list.child(i)->sceneObject().getComponent<RwardItem>();
            icons.push_back(icon ? std::to_string(icon->ItemId()) + ":" + std::to_string(icon->Number())
                                 : "?");
        }
        return icons;
    }
};

TEST_F(TooltipTest, TheRowLeansAwayFromTheEdgeItWouldCross) {
    struct Case {
        float x;
        int icons;
        int layout;
    };
    // On a canvas 1080 wide: centred while 540 - |x| >= 85 n + 40.
    const Case cases[] = {
        {0, 3, TipRwardFrame::kCentred},   {300, 3, TipRwardFrame::kRight}, {-300, 3, TipRwardFrame::kLeft},
        {245, 3, TipRwardFrame::kCentred}, {246, 3, TipRwardFrame::kRight}, {-246, 3, TipRwardFrame::kLeft},
        {410, 1, TipRwardFrame::kCentred}, {420, 1, TipRwardFrame::kRight},
    };
    // The limits in the table are worked out from half of this width, 540, so on another canvas
    // the cases would mean nothing.
    ASSERT_FLOAT_EQ(static_cast<engine::RectTransform&>(ui.find("Canvas").transform()).size().x, 1080);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " with " + std::to_string(c.icons));
        // Three icons need 85 * 3 + 40 = 295. At x = 245 exactly 295 is left, which still centres;
        // at 246 only 294 is left and the layout follows the sign of x. One icon needs 125, so 410
        // (130 left) centres and 420 (120 left) does not.
        EXPECT_EQ(Rewards().shownType({c.x, 0}, c.icons), c.layout);
    }
}

TEST_F(TooltipTest, ThePreviewShowsTheRowsInTheChosenLayoutWithPatrolIncomeConverted) {
    struct Case {
        float x;
        const char* root;
        const char* list;
        const char* fit;
    };
    const int patrolGoldRow = FirstRowOf(kPatrolGoldReward);
    const int patrolExpRow = FirstRowOf(kPatrolExpReward);
    ASSERT_NE(patrolGoldRow, 0);
    ASSERT_NE(patrolExpRow, 0);
    // Patrol rewards stand for time: 2 * 60 minutes, turned into an amount by GetTimeNumber. The
    // expected numbers come from that call rather than from constants, so they follow the rates in
    // use.
    const int patrolGold = UIConst::GetTimeNumber(2 * 60, UIConst::kPatrolGold);
    const int patrolExp = UIConst::GetTimeNumber(2 * 60, 2);
    ASSERT_GT(patrolGold, 0);
    const std::vector<std::string> expected = {"3:750", "23:" + std::to_string(patrolGold),
                                               "24:" + std::to_string(patrolExp)};
    for (const Case c :
         {Case{0, "trans_Root", "trans_Root/img_FitImg/trans_Rewards", "trans_Root/img_FitImg"},
          Case{-400, "trans_RootLeft", "trans_RootLeft/img_FitLeftImg/trans_RewardsLeft",
               "trans_RootLeft/img_FitLeftImg"},
          Case{400, "trans_RootRight", "trans_RootRight/img_FitRightImg/trans_RewardsRight",
               "trans_RootRight/img_FitRightImg"}}) {
        SCOPED_TRACE(c.root);
        const std::string frame = kRewardFrame;
        float widths[2] = {};
        for (float& width : widths) {  // twice: the width does not grow
            Rewards().OpenFrame(c.x, 100, {kGoldRow, patrolGoldRow, patrolExpRow});
            ui.advance(kOpening);
            EXPECT_TRUE(ui.isShown(frame + "/" + c.root));
            // The same frame serves all three cases, so a root left on from the case before would
            // show up here as a count of 2.
            int rootsShown = 0;
            for (const char* root : {"trans_Root", "trans_RootLeft", "trans_RootRight"}) {
                rootsShown += ui.isShown(frame + "/" + root) ? 1 : 0;
            }
            EXPECT_EQ(rootsShown, 1);
            EXPECT_EQ(Icons(ui.find(frame + "/" + c.list).transform()), expected);
            width =
                static_cast<engine::RectTransform&>(ui.find(frame + "/" + c.fit).transform()).sizeDelta().x;
            EXPECT_EQ(Rewards().transform().localPosition(), (engine::Vec3{c.x, 100, 0}));
            if (c.x == 0) {
                Item().OpenFrame(23, 0, -300);
                ui.advance(kOpening);
                Capture("tooltips");
            }
            ui.tapAt({5, 5});
            EXPECT_FALSE(ui.isShown(frame));
            ui.step();
        }
        // Three icons: 250 plus 170 for each of the two after the first, 590 in all. The second
        // width equals the first only if reopening lays the row out again instead of adding to it.
        EXPECT_FLOAT_EQ(widths[0], 250 + 2 * 170);
        EXPECT_FLOAT_EQ(widths[1], widths[0]);
    }
}

TEST_F(TooltipTest, WhileAFramePopsUpItNeitherReopensNorMovesAndTheNextPressClosesIt) {
    Rewards().OpenFrame(0, 0, {kGoldRow});
    ui.advance(0.1f);
    // 0.1 s in, the opening is still running, so this call must change nothing: the position stays
    // at 0, 0 and the list keeps its one icon, not two.
    Rewards().OpenFrame(300, 50, {kGoldRow, kGoldRow});
    EXPECT_EQ(Rewards().transform().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(
        ui.find(std::string(kRewardFrame) + "/trans_Root/img_FitImg/trans_Rewards").transform().childCount(),
        1);

    // The item frame follows the same rule, with the reward frame still open. The texts belong to
    // item 2, which shows that the call for item 3 was dropped whole.
    Item().OpenFrame(2, 100, 200);
    ui.advance(0.1f);
    Item().OpenFrame(3, -100, 0);
    EXPECT_EQ(ui.text(std::string(kItemFrame) + "/text_name"), "Gems");
    EXPECT_EQ(ui.text(std::string(kItemFrame) + "/text_des"), "Precious gems, spent in the shop.");
    EXPECT_EQ(Item().transform().localPosition(), (engine::Vec3{100, 200, 0}));

    ui.advance(kOpening);
    ui.tapAt({900, 300});
    EXPECT_FALSE(ui.isShown(kRewardFrame));
    EXPECT_FALSE(ui.isShown(kItemFrame));
}

TEST_F(TooltipTest, AFrameWhoseOpeningWasCutShortStillOpensNextTime) {
    Item().OpenFrame(2, 100, 200);
    Rewards().OpenFrame(0, 0, {kGoldRow});
    // Killed tweens never reach their end, so closing has to clear the opening state by itself.
    // Otherwise the next OpenFrame would be ignored, as it is while a frame pops up.
    engine::TweenManager::instance().killAll();  // as a screen that stops every tween does
    Item().CloseFrame();
    Rewards().CloseFrame();

    Item().OpenFrame(3, -100, 0);
    Rewards().OpenFrame(300, 50, {kGoldRow});
    EXPECT_TRUE(ui.isShown(kItemFrame));
    EXPECT_EQ(Item().transform().localPosition(), (engine::Vec3{-100, 0, 0}));
    EXPECT_TRUE(ui.isShown(kRewardFrame));
    EXPECT_EQ(Rewards().transform().localPosition(), (engine::Vec3{300, 50, 0}));
}

}  // namespace
}  // namespace game
