// The lobby's main view: the chapter records and carousel, the box bar, the
// unlock rows and the feature-locked tip, on the game's own tables.

#include "lobby/shell/LobbyView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "lobby/shell/Cell.h"
#include "lobby/shell/ChapterPanel.h"
#include "lobby/shell/ChapterRecords.h"
#include "lobby/shell/MoveBar.h"
#include "lobby/shell/ScrollView.h"
#include "tests/lobby/shell/LobbyFixture.h"

namespace game {
namespace {

using lobbytest::LobbyFixture;

constexpr const char* kView = "Canvas/LobbyView/";

class LobbyViewTest : public LobbyFixture {
protected:
    // The singletons are filled before a test calls OpenMap, so the lobby comes up with chapters 1
    // to 4 open, hero C002 in use and one guide step already marked as done.
    void SetUp() override {
        LobbyFixture::SetUp();
        PlayerData::LockLevelCount = 4;
        PlayerData::NowUseRoleCharId = "C002";
        PlayerData::NoviceGuide["guide_1st5pick1"] = 1;
        LoginData login;
        // Entries read chapter, a second number, survival seconds, box states. The box text holds
        // one digit per box: 0 not earned, 1 earned and waiting, 2 claimed. Chapter 3 is listed
        // twice on purpose, so the tests can tell that 125 s, the later entry, replaces 130 s
        // although it is shorter.
        login.body.gameData.levelData = {
            {1, 1, 540, "[2,2,1]"}, {2, 1, 400, "[2,1,0]"}, {3, 1, 130, "[0,0,0]"}, {3, 1, 125, "[0,0,0]"}};
        AccountManager::Instance().LoginData = login;
    }
    void TearDown() override {
        // AccountManager is a singleton that outlives the test, so replies and login data are
        // dropped here; otherwise the next test would start with this one's chapters and claims.
        AccountManager::Instance().LoginData.reset();
        AccountManager::Instance().LevelClearingData.reset();
        LobbyFixture::TearDown();
    }
    // Opens the lobby and runs a second of frames, so assertions look at a settled carousel and
    // not at one still moving.
    void OpenMap() {
        OpenLobby();
        ui.advance(1.0f);
    }
    // Looks the view up through the lobby on each call, so it must not be used before OpenMap.
    LobbyView& View() { return *Lobby().LobbyView; }
};

// Runs without the lobby fixture, so it loads the tables itself and has to restore the global
// state by hand at the end. The static keeps the load to one run per process, even when the test
// is repeated.
TEST(ChapterRecordsTest, BoxesRecordAndOpenStateComeFromTheLastLoginEntryOfTheChapter) {
    static const bool loaded = TabManager::ThreadLoad();
    ASSERT_TRUE(loaded);
    PlayerData::LockLevelCount = 2;
    LoginData login;
    // Chapter 2 appears twice and its second entry wins: 75 s and boxes 1,1,2. Chapter 5 has a box
    // text cut off after its first digit, which must come out as 1,0,0 and not fail. Chapter 1 has
    // no entry and gets three zeros and record 0.
    login.body.gameData.levelData = {{2, 0, 50, "[1,0,2]"}, {2, 1, 75, "[1,1,2]"}, {5, 1, 9, "[1"}};
    AccountManager::Instance().LoginData = login;
    struct Case {
        int chapter;
        std::vector<std::string> box;
        int record;
        bool open;
    } cases[] = {
        {2, {"1", "1", "2"}, 75, true}, {1, {"0", "0", "0"}, 0, true}, {5, {"1", "0", "0"}, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        const ItemData data = ChapterRecords::Make(c.chapter);
        EXPECT_EQ(data.box, c.box);
        EXPECT_EQ(data.Record, c.record);
        // IsLock is true for an open chapter. With LockLevelCount at 2, chapters 1 and 2 give
        // true, while chapter 5 gives false even though it has a record of 9 s.
        EXPECT_EQ(data.IsLock, c.open);
        EXPECT_FALSE(data.LevelName.empty());
    }
    ItemData two = ChapterRecords::Make(2);
    // Claiming takes two steps: the claimed mark is written at box 2's position first, then the
    // item is refreshed. The boxes go from 1,1,2 to 1,2,2, so the neighbours must keep their
    // states.
    ChapterRecords::RefreshAccountBoxData(two, ChapterRecords::BoxTextPosition(2), ChapterRecords::kClaimed);
    ChapterRecords::RefreshData(two);
    EXPECT_EQ(two.box, (std::vector<std::string>{"1", "2", "2"}));
    AccountManager::Instance().LoginData.reset();
    PlayerData::ResetStatics();
}

// The bar has three stretches of 180 s, worth 0.25, 0.375 and 0.375, and a stretch is entered only
// when the box before it is earned or claimed. At 240 s without box 1 the fill stays at 0.25; with
// it, 0.25 + 0.375 * 60 / 180 = 0.375. At 400 s without box 2 it stops at 0.625, whatever box 3
// says. With three boxes earned or claimed the bar is full: 500 s gives 1 and not 0.917. An empty
// box list counts as nothing earned.
TEST(MoveBarTest, FillFollowsSurvivalAndTheBoxesEarned) {
    struct Case {
        int seconds;
        std::vector<std::string> box;
        float fill;
    } cases[] = {{0, {"0", "0", "0"}, 0},
                 {180, {"0", "0", "0"}, 0.25f},
                 {240, {"0", "0", "0"}, 0.25f},
                 {240, {"1", "0", "0"}, 0.375f},
                 {400, {"1", "0", "1"}, 0.625f},
                 {400, {"2", "1", "0"}, 0.625f + 0.375f * 40 / 180},
                 {600, {"2", "2", "0"}, 1.125f},
                 {500, {"2", "2", "2"}, 1.0f},
                 {240, {}, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s");
        EXPECT_FLOAT_EQ(MoveBar::FillFor(c.seconds, c.box), c.fill);
    }
}

TEST_F(LobbyViewTest, TheCarouselShowsEveryChapterWithItsRecordAndSelectsTheHighestOpen) {
    OpenMap();
    ASSERT_EQ(PlayerData::AllLevelMap.size(), 20u);
    EXPECT_EQ(PlayerData::NowSelectLevel, 4);
    // Carousel indices start at 0 and chapter ids at 1, so chapter 4 sits at index 3.
    EXPECT_EQ(View().scrollView->context().SelectedIndex, 3);
    EXPECT_TRUE(ui.isShown(std::string(kView) + "rolesShownTra/C002"));
    EXPECT_FALSE(ui.isShown(std::string(kView) + "rolesShownTra/C001"));

    // Every cell in view shows its chapter: open ones their record, closed ones the lock.
    int seen = 0;
    for (const auto& ref : View().scrollView->scroller->cells()) {
        const auto* cell = dynamic_cast<const Cell*>(ref.get());
        // The scroller may hold cells that are switched off; those carry no chapter to check. A
        // cell's index, not its place in this list, tells which chapter it shows.
        if (!cell || !cell->sceneObject().activeSelf()) continue;
        const ItemData& data = PlayerData::AllLevelMap[static_cast<std::size_t>(cell->index())];
        SCOPED_TRACE(data.LevelId);
        ++seen;
        EXPECT_EQ(cell->message->text(), std::to_string(data.LevelId) + "." + data.LevelName);
        EXPECT_EQ(cell->image->spritePath(), "MapIcon/" + std::to_string(data.LevelId));
        const bool open = data.LevelId <= 4;
        EXPECT_EQ(cell->lockImage->activeSelf(), !open);
        EXPECT_EQ(cell->record->sceneObject().activeSelf(), open);
        EXPECT_EQ(cell->image->look(), open ? engine::ImageLook::Normal : engine::ImageLook::Mask);
    }
    // Without this minimum the loop above would pass even if no cell were active.
    EXPECT_GE(seen, 3);
    EXPECT_EQ(Cell::RecordText(125), "Longest Surived：2m5s");

    // Chapter 3 (two login entries: the later one counts) is one press away.
    View().scrollView->SelectCell(2);
    ui.advance(1.0f);
    EXPECT_EQ(PlayerData::NowSelectLevel, 3);
    EXPECT_EQ(PlayerData::AllLevelMap[2].Record, 125);
    // 125 s lies inside the first stretch of the bar, so the fill is a plain share of 0.25, about
    // 0.174.
    EXPECT_FLOAT_EQ(View().MoveBar->Bar->fillAmount(), 0.25f * 125 / 180);
    // Box waiting in chapter 1 (left) and in chapter 2 (left); nothing to the right up to chapter 4.
    EXPECT_TRUE(ui.isShown(std::string(kView) + "image_left"));
    EXPECT_FALSE(ui.isShown(std::string(kView) + "image_right"));
    // The picture is for a person to look at; the test checks only that it could be written, so
    // the folder has to exist first.
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(ui.capture("/tmp/captures/chapters-main.png"));
}

// The second selection comes one frame after the first, while the carousel is still sliding. The
// bar of the abandoned chapter must be gone by the end, leaving chapter 1's with boxes 2,2,1.
TEST_F(LobbyViewTest, SelectingAgainDuringTheSlideLeavesOneBar) {
    OpenMap();
    View().scrollView->SelectCell(1);
    ui.step();
    View().scrollView->SelectCell(0);
    ui.advance(1.0f);
    EXPECT_EQ(View().BarTra->childCount(), 1) << ui.dump(std::string(kView) + "BarTra");
    const MoveBar& bar = *View().MoveBar;
    EXPECT_EQ(bar.itemData.LevelId, 1);
    EXPECT_EQ(bar.icon3->look(), engine::ImageLook::Normal);
    EXPECT_TRUE(bar.icon3->transform().child(0)->sceneObject().activeSelf());  // earned
    EXPECT_TRUE(bar.icon1->transform().child(1)->sceneObject().activeSelf());  // claimed
    EXPECT_FLOAT_EQ(bar.Bar->fillAmount(), 1.0f);
    // Selecting the selection or outside the list does nothing.
    bool called = false;
    // Index 0 is the current selection, -1 lies before the list and 20 is one past the last of the
    // 20 chapters. For these the callback must not run at all, not even later.
    for (int index : {-1, 0, 20}) View().scrollView->SelectCell(index, [&] { called = true; });
    ui.advance(0.5f);
    EXPECT_FALSE(called);
}

// The challenge button stays visible and gains a lock, while the other three are hidden until they
// unlock. The two levels change together from case to case, so the table shows combinations and
// not which level opens which button.
TEST_F(LobbyViewTest, UnlockRowsShowOrLockTheFeatureButtons) {
    struct Case {
        int lockLevel;
        int playerLevel;
        bool challengeLocked, daily, fund, mission;
    } cases[] = {
        {1, 1, true, false, false, false}, {4, 2, true, true, false, true}, {5, 3, false, true, true, true}};
    OpenMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lockLevel << "/" << c.playerLevel);
        PlayerData::LockLevelCount = c.lockLevel;
        PlayerData::PlayerLevel = c.playerLevel;
        // The rows are worked out again only on this call; changing the player data alone is not
        // expected to move the buttons.
        View().RefreshBtns();
        EXPECT_EQ(ui.isShown(std::string(kView) + "Btn_ChallengeGame/Lock"), c.challengeLocked);
        EXPECT_TRUE(ui.isShown(std::string(kView) + "Btn_ChallengeGame"));
        EXPECT_EQ(ui.isShown(std::string(kView) + "Btn_Daily"), c.daily);
        EXPECT_EQ(ui.isShown(std::string(kView) + "Btn_GrowthFund"), c.fund);
        EXPECT_EQ(ui.isShown(std::string(kView) + "Btn_Mission"), c.mission);
    }
    // A locked challenge tells when it opens and sends nothing.
    PlayerData::LockLevelCount = 2;
    View().RefreshBtns();
    ASSERT_TRUE(ui.press(std::string(kView) + "Btn_ChallengeGame"));
    ui.advance(0.5f);
    EXPECT_EQ(ui.text(std::string(kView) + "trans_unLockTip/Text"), "Unlocks after clearing Chapter 4");
    EXPECT_FALSE(AccountManager::Instance().ChallengeData);
    ui.advance(2.0f);
    EXPECT_FALSE(ui.isShown(std::string(kView) + "trans_unLockTip"));
    // Row 6 depends on the player's level and not on a chapter, so it covers the other wording of
    // the tip. The text is set at once, with no frame in between.
    View().OpenUnLockTip(6);
    EXPECT_EQ(ui.text(std::string(kView) + "trans_unLockTip/Text"), "Unlocks at Adventure Level 3");
}

TEST_F(LobbyViewTest, TheBoxPopupListsTheBoxRewardsAndClaimsOnlyAnEarnedBox) {
    OpenMap();
    ChapterPanel& panel = *Lobby().ChapterPanel;
    // The expected number of rows is read from the same tables the panel uses: chapter and box
    // give the award, the award gives its reward rows. A change of table data therefore doesn't
    // break the test.
    const int award = TabGet::Get_static_award_level_ORDERID(2, 1);
    const std::size_t rows =
        TabGet::Get_static_reward_data_ORDERIDs(static_award_level::Find(award)->RewardId).size();
    struct Case {
        int level;
        int box;
        // The messages mean "already claimed" and "condition not met". They match chapter 2's
        // boxes 2,1,0: box 1 is claimed, box 3 not earned.
        const char* log;  // a box not earned or claimed sends nothing
    } cases[] = {{2, 1, "已领取"}, {2, 3, "未满足条件"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        panel.OpenPanel(c.level, c.box);
        ui.advance(0.5f);
        EXPECT_TRUE(ui.isShown("Canvas/ChapterPanel"));
        if (c.box == 1) {
            EXPECT_EQ(panel.rwardItems.size(), rows);
        }
        // Capturing starts right before the press, so a message logged while the panel opened
        // can't satisfy the check.
        engine::LogCapture log;
        ASSERT_TRUE(ui.press("Canvas/ChapterPanel/Body/Btn_get"));
        EXPECT_TRUE(log.contains(c.log));
        EXPECT_FALSE(AccountManager::Instance().ReceiveLevelAwardData);
        ASSERT_TRUE(ui.press("Canvas/ChapterPanel/Body/Btn_close"));
        EXPECT_FALSE(ui.isShown("Canvas/ChapterPanel"));
        EXPECT_TRUE(panel.rwardItems.empty());
    }
}

// Chapter 3 has boxes 0,0,0, so its first box is locked. The preview waits a moment after the
// press: still hidden after 0.05 s, shown by 0.25 s.
TEST_F(LobbyViewTest, ABoxNotEarnedPreviewsItsRewardsAfterThePressAndSendsNothing) {
    OpenMap();
    View().scrollView->SelectCell(2);
    ui.advance(1.0f);
    const std::string box = std::string(kView) + "BarTra/MoveBar/Box1/Btn_rewardBox1";
    EXPECT_EQ(View().MoveBar->icon1->look(), engine::ImageLook::Lock);
    ASSERT_TRUE(ui.press(box));
    ui.advance(0.05f);
    EXPECT_FALSE(ui.isShown("Canvas/TipRwardFrame"));
    ui.advance(0.2f);
    EXPECT_TRUE(ui.isShown("Canvas/TipRwardFrame"));
    EXPECT_FALSE(AccountManager::Instance().ReceiveLevelAwardData);
}

}  // namespace
}  // namespace game
