// The missions panel against the reference server: progress from real
// activity, claims with their activity points, the boxes' previews and the
// rows' jumps.

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>

#include "core/data/LobbyTables.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shop/AchievementItem.h"
#include "lobby/shop/MissionItem.h"
#include "lobby/shop/MissionPanel.h"
#include "lobby/shop/PatrolPanel.h"
#include "lobby/shop/QuickPatrolPanel.h"
#include "lobby/shop/ShopView.h"
#include "protocol/PatrolData.h"
#include "protocol/StoreData.h"
#include "protocol/TaskData.h"
#include "tests/lobby/shop/ServerLobbyFixture.h"

namespace {

using game::AchievementItem;
using game::MissionItem;
using game::MissionPanel;

constexpr const char* kPanel = "Canvas/MissionPanel";
constexpr int kPatrolTaskRow = 4;  // the daily row of table key 5, "claim a patrol"

constexpr int kWon = 1;

// The row of a list that shows a task kind (a static_mission_data TargetType).
template <class Item>
Item* RowOf(const std::vector<engine::Ref<Item>>& items, int targetType) {
    for (const auto& item : items) {
        const game::static_mission_data* data =
            item ? game::static_mission_data::Find(item->OrderId) : nullptr;
        if (data && data->TargetType == targetType) return item.get();
    }
    return nullptr;
}

class MissionPanelTest : public lobbytest::ServerLobbyFixture {
protected:
    void SetUp() override {
        ServerLobbyFixture::SetUp();
        OpenLobbyAs(AccountSql(), Guides());
    }
    virtual std::string AccountSql() const { return {}; }
    virtual std::map<std::string, int> Guides() const {
        // The gear tutorial, which a fight's gear would start, is done too.
        return {{"guide_1st5pick1", 1}, {game::PatrolPanel::kGuide, 1}, {"guide_character", 1}};
    }
    MissionPanel& Panel() { return *Lobby().MissionPanel; }
    // What the lobby does on the mission button: fetch, then open in the reply.
    void OpenMissions() {
        ASSERT_TRUE(Complete([](auto done) { game::AccountManager::Instance().GetTaskData(done); }));
        Panel().OpenPanel();
        ui.advance(0.5f);
    }
    // A won first chapter, reported as the battle's result screen does.
    void Fight(int kills, int bosses) {
        game::AccountManager& account = game::AccountManager::Instance();
        ASSERT_TRUE(Complete([&](auto done) { account.StartGame(game::GlabolData::kChapterMap, 1, done); }));
        ASSERT_TRUE(Complete([&](auto done) {
            account.LevelClearing(game::GlabolData::kChapterMap, 1, kWon, 600, kills, bosses, done);
        }));
        ASSERT_TRUE(account.LevelClearingData.has_value());
    }
    // Today's free daily good bought.
    void BuyFreeDailyGood() {
        game::AccountManager& account = game::AccountManager::Instance();
        ASSERT_TRUE(Complete([&](auto done) { account.GetStoreData(done); }));
        int product = 0;
        for (const game::DailyGoods& good : account.StoreData->body.store.dailyGoods)
            if (good.totallyFree > 0) product = good.productId;
        ASSERT_NE(product, 0) << "a free good is on offer";
        ASSERT_TRUE(Complete([&](auto done) { account.BuyRandomItem(product, "1", done); }));
        ASSERT_TRUE(account.BuyRandomItemData.has_value());
    }
    std::string RowPath(int tab, int status, const engine::SceneObject& row) const {
        static constexpr const char* kGroups[] = {"UnDoneTrans", "DoneTrans", "GotTrans"};
        return std::string(kPanel) + "/Body/info" + std::to_string(tab) + "Trans/content/" + kGroups[status] +
               "/" + row.name();
    }
    // A quick patrol taken: the activity a patrol task counts.
    void TakeQuickPatrol() {
        ASSERT_TRUE(Complete([](auto done) { game::AccountManager::Instance().GetPatrolData(done); }));
        ASSERT_TRUE(Complete([](auto done) {
            game::AccountManager::Instance().ReceiveQuickPatrolAward(game::QuickPatrolPanel::kFree, done);
        }));
    }
};

TEST_F(MissionPanelTest, APatrolCompletesItsTaskWhichIsClaimedIntoTheDaysPoints) {
    OpenMissions();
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
    EXPECT_TRUE(Panel().Test());
    EXPECT_FALSE(ui.isShown(std::string(kPanel) + "/Body/btn_daily/RedPoint"))
        << "the selected tab shows none";
    EXPECT_FALSE(ui.isShown(std::string(kPanel) + "/Body/btn_weekly/RedPoint")) << "nothing weekly to claim";
    EXPECT_TRUE(ui.capture("/tmp/captures/patrol-missions.png"));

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

TEST_F(MissionPanelTest, AFightAndAPurchaseShowAsProgressOfTheirTasksAndAchievements) {
    Fight(120, 1);
    BuyFreeDailyGood();
    OpenMissions();
    const struct {
        int list;  // MissionPanel::kDaily, kWeekly or kAchievements
        int targetType;
        const char* value;
        int status;
    } cases[] = {
        {MissionPanel::kDaily, 9, "120/300", 0},
        {MissionPanel::kDaily, 5, "1/3", 0},
        {MissionPanel::kDaily, 2, "1/2", 0},
        {MissionPanel::kDaily, 3, "1/1", 1},
        {MissionPanel::kDaily, 4, "1/1", 1},
        {MissionPanel::kDaily, 1, "0/1", 0},
        {MissionPanel::kWeekly, 9, "120/3000", 0},
        {MissionPanel::kWeekly, 3, "1/5", 0},
        {MissionPanel::kAchievements, 16, "120/1000", 0},
        {MissionPanel::kAchievements, 17, "1/10", 0},
        {MissionPanel::kAchievements, 15, "1/5", 0},
        {MissionPanel::kAchievements, 18, "1/10", 0},
        {MissionPanel::kAchievements, 20, "2/3", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.list) + " kind " + std::to_string(c.targetType));
        const engine::Transform* group = Panel().GetTrans(c.status, c.list);
        const game::TaskRowWidgets* widgets = nullptr;
        const engine::Transform* parent = nullptr;
        if (c.list == MissionPanel::kAchievements) {
            AchievementItem* row = RowOf(Panel().achItems, c.targetType);
            ASSERT_NE(row, nullptr);
            widgets = &row->row;
            parent = row->transform().parent();
        } else {
            MissionItem* row = RowOf(
                c.list == MissionPanel::kDaily ? Panel().dailyItems : Panel().weeklyItems, c.targetType);
            ASSERT_NE(row, nullptr);
            widgets = &row->row;
            parent = row->transform().parent();
        }
        EXPECT_EQ(widgets->value->text(), c.value);
        EXPECT_EQ(parent, group);
        EXPECT_EQ(widgets->buttonClaim->sceneObject().activeSelf(), c.status == 1);
    }
    EXPECT_TRUE(Panel().Test());
    EXPECT_TRUE(ui.capture("/tmp/captures/tasks-progress.png"));
}

TEST_F(MissionPanelTest, ClaimedTasksOpenTheFirstBoxAndAClaimedAchievementMovesOnInItsChain) {
    Fight(1000, 0);
    OpenMissions();
    ASSERT_FALSE(Panel().DailyActiveBox());
    // "Defeat 300" and "win a fight": 15 and 10 points, past the first box's 20.
    for (const int kind : {9, 3}) {
        SCOPED_TRACE(kind);
        MissionItem* row = RowOf(Panel().dailyItems, kind);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->status, 1);
        ASSERT_TRUE(ui.tap(RowPath(1, 1, row->sceneObject()) + "/buttonClaim"));
        ASSERT_TRUE(Settle());
        ui.advance(2.0f);  // the medals fly to the counter, then the boxes redraw
        EXPECT_EQ(row->status, 2);
    }
    EXPECT_EQ(Panel().totalDailyPoint, 25);
    ASSERT_FALSE(Panel().dailyRewardGet.empty());
    EXPECT_EQ(Panel().dailyRewardGet[0], 1);
    EXPECT_EQ(Panel().dailyRewardGet[1], 0) << "40 points not reached";
    EXPECT_TRUE(ui.isShown(std::string(kPanel) + "/Body/info1Trans/box1/fx_get"));

    const int coins = game::PlayerData::Coin;
    ASSERT_TRUE(ui.tap(std::string(kPanel) + "/Body/info1Trans/box1"));
    ASSERT_TRUE(Settle());
    ui.advance(0.5f);
    const auto& box = game::AccountManager::Instance().GetActiveAwardData;
    ASSERT_TRUE(box.has_value()) << "the claim was sent";
    EXPECT_GT(box->body.reward.gold, 0);
    EXPECT_EQ(game::PlayerData::Coin, coins + box->body.reward.gold);
    EXPECT_TRUE(ui.isShown("Canvas/RewardOnLobbyPanel"));
    EXPECT_FALSE(ui.isShown(std::string(kPanel) + "/showRewardTrans")) << "a claim, not a preview";
    EXPECT_EQ(Panel().dailyRewardGet[0], 2);
    EXPECT_FALSE(ui.isShown(std::string(kPanel) + "/Body/info1Trans/box1/fx_get"));
    EXPECT_EQ(ui.sprite(std::string(kPanel) + "/Body/info1Trans/box1"), "Sprite/mission_got");
    ASSERT_TRUE(ui.press("Canvas/RewardOnLobbyPanel/Btn_close"));
    ui.advance(0.5f);

    // The kills achievement, 1000 of 1000, turns into the chain's next step.
    AchievementItem* achievement = RowOf(Panel().achItems, 16);
    ASSERT_NE(achievement, nullptr);
    ASSERT_EQ(achievement->status, 1);
    const int firstKey = achievement->OrderId;
    const int icons = achievement->rewardTrans->childCount();
    ASSERT_TRUE(ui.tap(std::string(kPanel) + "/Body/button_Ach"));
    ASSERT_TRUE(ui.tap(RowPath(3, 1, achievement->sceneObject()) + "/buttonClaim"));
    ASSERT_TRUE(Settle());
    ui.advance(0.5f);
    EXPECT_TRUE(ui.isShown("Canvas/RewardOnLobbyPanel"));
    EXPECT_EQ(achievement->OrderId, firstKey + 1);
    EXPECT_EQ(achievement->status, 0);
    EXPECT_EQ(achievement->row.value->text(), "1000/5000");
    EXPECT_EQ(achievement->transform().parent(), Panel().GetTrans(0, MissionPanel::kAchievements));
    EXPECT_EQ(achievement->rewardTrans->childCount(), icons) << "the first step's icon stays";

    // Fetched again, the server agrees on both claims.
    Panel().ClosePanel();
    OpenMissions();
    EXPECT_EQ(Panel().dailyRewardGet[0], 2);
    EXPECT_EQ(RowOf(Panel().achItems, 16)->row.value->text(), "1000/5000");
    EXPECT_EQ(RowOf(Panel().achItems, 16)->OrderId, firstKey + 1);
}

TEST_F(MissionPanelTest, ABoxBelowItsThresholdOrNotClaimableShowsItsPreview) {
    OpenMissions();
    ASSERT_FALSE(Panel().dailyRewardGet.empty());
    const std::string box = std::string(kPanel) + "/Body/info1Trans/box1";
    ASSERT_TRUE(ui.tap(box));
    ui.advance(0.5f);
    EXPECT_TRUE(ui.isShown(std::string(kPanel) + "/showRewardTrans"));
    EXPECT_GT(Panel().rewardTrans->childCount(), 0);
    EXPECT_FALSE(game::AccountManager::Instance().GetActiveAwardData.has_value()) << "no claim is sent";
    ASSERT_TRUE(ui.tap(std::string(kPanel) + "/btn_closeRewardShow"));
    EXPECT_FALSE(ui.isShown(std::string(kPanel) + "/showRewardTrans"));
    EXPECT_EQ(Panel().rewardTrans->childCount(), 0);
}

TEST_F(MissionPanelTest, AGoButtonHidesThePanelAndJumpsOnceAfterRepeatedOpenings) {
    OpenMissions();
    Panel().ClosePanel();
    OpenMissions();
    // Row key 7, "upgrade", leads to the equipment tab.
    MissionItem& row = *Panel().dailyItems[6];
    ASSERT_EQ(row.status, 0);
    ASSERT_TRUE(ui.press(std::string(kPanel) + "/Body/info1Trans/content/UnDoneTrans/" +
                         row.sceneObject().name() + "/buttonGo"));
    ui.advance(0.5f);
    EXPECT_FALSE(ui.isShown(kPanel));
    EXPECT_TRUE(ui.isShown("Canvas/EquipView"));
}

// The shop opens at level 2; its first visit's tutorial scroll is done.
class MissionJumpTest : public MissionPanelTest {
protected:
    std::string AccountSql() const override { return "UPDATE accounts SET lv = 2 WHERE id = ?"; }
    std::map<std::string, int> Guides() const override {
        std::map<std::string, int> guides = MissionPanelTest::Guides();
        guides[game::ShopView::kGuide] = 1;
        return guides;
    }
};

TEST_F(MissionJumpTest, GoButtonsOpenTheShopAtTheirSectionOrLeaveTheLobbyForPatrolAndSignIn) {
    // In this order each shop jump moves the page.
    const struct {
        int list;
        int targetType;
        bool shop;
        float shopPos;
    } cases[] = {
        {MissionPanel::kDaily, 25, false, 0},            // patrol: back to the lobby, where it stands
        {MissionPanel::kDaily, 1, false, 0},             // sign-in: back to the lobby, where it stands
        {MissionPanel::kDaily, 6, true, 0.41f},          // supply crates
        {MissionPanel::kDaily, 4, true, 0.75f},          // daily goods
        {MissionPanel::kAchievements, 19, true, 0.41f},  // crates in all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.list) + " kind " + std::to_string(c.targetType));
        OpenMissions();
        const engine::SceneObject* row = nullptr;
        int status = 0;
        if (c.list == MissionPanel::kAchievements) {
            ASSERT_TRUE(ui.press(std::string(kPanel) + "/Body/button_Ach"));
            const AchievementItem* item = RowOf(Panel().achItems, c.targetType);
            ASSERT_NE(item, nullptr);
            row = &item->sceneObject();
            status = item->status;
        } else {
            const MissionItem* item = RowOf(Panel().dailyItems, c.targetType);
            ASSERT_NE(item, nullptr);
            row = &item->sceneObject();
            status = item->status;
        }
        ASSERT_EQ(status, 0);
        const int tab = c.list == MissionPanel::kAchievements ? 3 : 1;
        ASSERT_TRUE(ui.press(RowPath(tab, 0, *row) + "/buttonGo"));
        ui.advance(1.0f);
        EXPECT_FALSE(ui.isShown(kPanel));
        EXPECT_FALSE(ui.isShown("Canvas/UnLockTipPanel"));
        EXPECT_EQ(ui.isShown("Canvas/ShopView"), c.shop);
        EXPECT_EQ(ui.isShown("Canvas/LobbyView"), !c.shop);
        if (c.shop) {
            EXPECT_NEAR(Lobby().ShopView->scrollRect->verticalNormalizedPosition(), c.shopPos, 1e-4f);
        }
    }
}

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
    monday.tm_sec = 1;
    monday.tm_isdst = -1;
    const std::int64_t mondayMs = static_cast<std::int64_t>(std::mktime(&monday)) * 1000;
    EXPECT_EQ(MissionPanel::SecondsToWeeklyReset(mondayMs), 7 * 86400 - 1);
    EXPECT_EQ(MissionPanel::SecondsToDailyReset(mondayMs), 86400 - 1);
    const std::int64_t sundayNoonMs = mondayMs + (6 * 86400 + 12 * 3600 - 1) * 1000LL;
    EXPECT_EQ(MissionPanel::SecondsToWeeklyReset(sundayNoonMs), 12 * 3600);
}

}  // namespace
