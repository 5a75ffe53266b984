// The missions panel against the reference server: progress from real
// activity, claims with their activity points, the boxes' previews and the
// rows' jumps.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "core/state/PlayerData.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shop/AchievementItem.h"
#include "lobby/shop/MissionItem.h"
#include "lobby/shop/MissionPanel.h"
#include "lobby/shop/PatrolPanel.h"
#include "lobby/shop/QuickPatrolPanel.h"
#include "protocol/PatrolData.h"
#include "protocol/TaskData.h"
#include "tests/lobby/shop/ServerLobbyFixture.h"

namespace {

using game::MissionItem;
using game::MissionPanel;

constexpr const char* kPanel = "Canvas/MissionPanel";
// The index is the table key less one: key 5 sits at dailyItems[4], and key 7 is read at [6]
// further down. Reordering the daily rows breaks both lookups.
constexpr int kPatrolTaskRow = 4;  // the daily row of table key 5, "claim a patrol"

// Runs each test as a new account on the in-process server. OpenMissions fetches the tasks and
// then opens the panel, so a row shows what the server knew at that fetch; activity done later
// appears only after another OpenMissions. Row status runs 0 (go), 1 (claimable), 2 (claimed).
class MissionPanelTest : public lobbytest::ServerLobbyFixture {
protected:
    void SetUp() override {
        ServerLobbyFixture::SetUp();
        // This map replaces the fixture's default flags, so the hero pick's flag must be repeated
        // beside the patrol guide's. Without them the tutorials would run in the lobby these tests
        // open.
        OpenLobbyAs({}, {{"guide_1st5pick1", 1}, {game::PatrolPanel::kGuide, 1}});
    }
    MissionPanel& Panel() { return *Lobby().MissionPanel; }
    // What the lobby does on the mission button: fetch, then open in the reply.
    void OpenMissions() {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(Complete([](auto done) { game::AccountManager::Instance().GetTaskData(done); }));
        Panel().OpenPanel();
        ui.advance(0.5f);
    }
    // A quick patrol taken: the activity a patrol task counts.
    void TakeQuickPatrol() {
        ASSERT_TRUE(Complete([](auto done) { game::AccountManager::Instance().GetPatrolData(done); }));
        // Waiting for the reply matters: the server has handled the claim before the next task
        // fetch asks for its counts.
        ASSERT_TRUE(Complete([](auto done) {
            game::AccountManager::Instance().ReceiveQuickPatrolAward(game::QuickPatrolPanel::kFree, done);
        }));
    }
};

TEST_F(MissionPanelTest, APatrolCompletesItsTaskWhichIsClaimedIntoTheDaysPoints) {
    OpenMissions();
    // The reference is kept across closing and reopening, so the test relies on the panel reusing
    // its row objects.
    MissionItem& row = *Panel().dailyItems[kPatrolTaskRow];
    EXPECT_EQ(row.status, 0);
    EXPECT_TRUE(row.row.buttonGo->sceneObject().activeSelf());
    EXPECT_FALSE(Panel().Test());
    Panel().ClosePanel();

    TakeQuickPatrol();
    OpenMissions();
    ASSERT_EQ(row.status, 1) << "the server counted the patrol";
    EXPECT_EQ(row.transform().parent(), Panel().GetTrans(1, MissionPanel::kDaily));
    EXPECT_TRUE(row.row.buttonClaim->sceneObject().activeSelf());
    EXPECT_EQ(row.row.value->text(), "1/1");
    // Test() reports the claimable row although neither tab shows a dot, because that row is on
    // the tab already open.
    EXPECT_TRUE(Panel().Test());
    EXPECT_FALSE(ui.isShown(std::string(kPanel) + "/Body/btn_daily/RedPoint")) << "the selected tab shows none";
    EXPECT_FALSE(ui.isShown(std::string(kPanel) + "/Body/btn_weekly/RedPoint")) << "nothing weekly to claim";
    EXPECT_TRUE(ui.capture("/tmp/captures/patrol-missions.png"));

    // Read before the tap, so the checks below measure the gain and not a fixed total.
    const int points = Panel().totalDailyPoint;
    ASSERT_TRUE(ui.tap(std::string(kPanel) + "/Body/info1Trans/content/DoneTrans/" +
                       row.sceneObject().name() + "/buttonClaim"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(row.status, 2);
    EXPECT_EQ(Panel().totalDailyPoint, points + row.point);
    engine::Transform* claimed = Panel().GetTrans(2, MissionPanel::kDaily);
    ASSERT_GT(claimed->childCount(), 0);
    EXPECT_EQ(claimed->child(claimed->childCount() - 1), &row.transform()) << "last of the claimed group";
    EXPECT_FALSE(row.row.buttonGo->sceneObject().activeSelf());
    EXPECT_FALSE(row.row.buttonClaim->sceneObject().activeSelf());
    // The gap is counted after the last row too: three rows 100 high with a gap of 10 would make
    // 330, not 320.
    const float groupHeight = static_cast<engine::RectTransform&>(*claimed).sizeDelta().y;
    EXPECT_EQ(groupHeight, static_cast<float>(claimed->childCount()) *
                               (static_cast<engine::RectTransform&>(row.transform()).sizeDelta().y +
                                MissionPanel::kRowGap));

    // Reopened, the server's states are shown again and the claim is not offered twice.
    Panel().ClosePanel();
    OpenMissions();
    EXPECT_EQ(row.status, 2);
    EXPECT_EQ(Panel().totalDailyPoint, points + row.point);
}

TEST_F(MissionPanelTest, ABoxBelowItsThresholdOrNotClaimableShowsItsPreview) {
    OpenMissions();
    // The boxes' states must have arrived before one is tapped.
    ASSERT_FALSE(Panel().dailyRewardGet.empty());
    const std::string box = std::string(kPanel) + "/Body/info1Trans/box1";
    ASSERT_TRUE(ui.tap(box));
    ui.advance(0.5f);
    EXPECT_TRUE(ui.isShown(std::string(kPanel) + "/showRewardTrans"));
    EXPECT_GT(Panel().rewardTrans->childCount(), 0);
    EXPECT_FALSE(game::AccountManager::Instance().GetActiveAwardData.has_value()) << "no claim is sent";
    ASSERT_TRUE(ui.tap(std::string(kPanel) + "/btn_closeRewardShow"));
    EXPECT_FALSE(ui.isShown(std::string(kPanel) + "/showRewardTrans"));
    // Closing empties the icons as well as hiding the view, so a later preview cannot pile up on
    // this one.
    EXPECT_EQ(Panel().rewardTrans->childCount(), 0);
}

// The panel is opened twice first because a listener added at each opening would by now be
// registered twice.
TEST_F(MissionPanelTest, AGoButtonHidesThePanelAndJumpsOnceAfterRepeatedOpenings) {
    OpenMissions();
    Panel().ClosePanel();
    OpenMissions();
    // Row key 7, "upgrade", leads to the equipment tab.
    MissionItem& row = *Panel().dailyItems[6];
    ASSERT_EQ(row.status, 0);
    // Rows of status 0 sit under UnDoneTrans, while the claimable row above was found under
    // DoneTrans.
    ASSERT_TRUE(ui.press(std::string(kPanel) + "/Body/info1Trans/content/UnDoneTrans/" +
                         row.sceneObject().name() + "/buttonGo"));
    ui.advance(0.5f);
    EXPECT_FALSE(ui.isShown(kPanel));
    EXPECT_TRUE(ui.isShown("Canvas/EquipView"));
}

// Only the first mark takes the number, and the text is cut at a second one, so "tries" is lost in
// the last case. With no mark the number is appended without a space.
TEST_F(MissionPanelTest, ATaskTextTakesItsTargetAtTheMarkOrAfterTheText) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"Win %s fights", "Win 3 fights"},
                 {"Claim a patrol", "Claim a patrol3"},
                 {"Beat %s bosses in %s tries", "Beat 3 bosses in "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::SceneObject& object = engine::SceneObject::create("row");
        // Only the info text is set, so Draw also runs here with the row's other widgets left at
        // their defaults.
        game::TaskRowWidgets widgets;
        widgets.info = &object.addComponent<engine::Text>();
        widgets.Draw(c.text, 3, 1, 0);
        EXPECT_EQ(widgets.info->text(), c.shown);
    }
}

TEST(MissionResetTest, TheWeekResetsOnMondayAtMidnightLocalTime) {
    std::tm monday{};
    monday.tm_year = 2024 - 1900;
    monday.tm_mon = 0;
    monday.tm_mday = 1;  // a Monday
    // One second past midnight, so the expected times are one second short of a full week and a
    // full day: 604799 and 86399.
    monday.tm_sec = 1;
    // A negative value lets mktime work out whether daylight saving applies to the local date.
    monday.tm_isdst = -1;
    const std::int64_t mondayMs = static_cast<std::int64_t>(std::mktime(&monday)) * 1000;
    EXPECT_EQ(MissionPanel::SecondsToWeeklyReset(mondayMs), 7 * 86400 - 1);
    EXPECT_EQ(MissionPanel::SecondsToDailyReset(mondayMs), 86400 - 1);
    // The start is 00:00:01, so six days and twelve hours less one second lands on Sunday at
    // 12:00:00, leaving 43200 seconds.
    const std::int64_t sundayNoonMs = mondayMs + (6 * 86400 + 12 * 3600 - 1) * 1000LL;
    EXPECT_EQ(MissionPanel::SecondsToWeeklyReset(sundayNoonMs), 12 * 3600);
}

}  // namespace
