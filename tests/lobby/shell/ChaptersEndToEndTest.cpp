// The chapter entry and the gold challenge against the reference server: a
// start spends the server's energy once however often it is tapped, and the
// challenge shows the attempts the server counts.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "app/scenes/GameScenes.h"
#include "battle/results/GameWinPanel.h"
#include "battle/services/PickUpData.h"
#include "battle/ui/UIManager.h"
#include "core/data/BattleTables.h"
#include "core/data/TabManager.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/gfx/Screen.h"
#include "engine/res/Preferences.h"
#include "engine/res/Resources.h"
#include "engine/res/Settings.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/SdkDispatcher.h"
#include "engine/testing/UiDriver.h"
#include "engine/time/Time.h"
#include "lobby/shell/BuyTipPanel.h"
#include "lobby/shell/ChallengePanel.h"
#include "lobby/shell/ChallengeView.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shell/OpenBoxPanel.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shell/ScrollView.h"
#include "tests/account/startup/support/GameServerProcess.h"
#include "tests/account/startup/support/StartupRun.h"

namespace {

using engine::SceneManager;
using namespace std::chrono_literals;

// Plays the game headlessly from start-up to lobby and battle against a server process with its
// own database in a temporary folder. Each test begins with ReachLobby, acts through button
// presses or AccountManager calls, and waits in Run for a scene or a reply. NewProcess imitates an
// app restart: it clears the client's global state while the server keeps running, so the
// account's numbers read afterwards come from the server. Reply fields in AccountManager are reset
// before a check that no request went out.
class ChaptersEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(startuptest::GameServerProcess::Program()))
            << "build the reference server first";
        // The process id keeps test programs that run side by side out of each other's database,
        // and the folder is emptied first in case an earlier process with the same id left one.
        folder = std::filesystem::temp_directory_path() / ("chapters-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Resources::setRoot(std::filesystem::path(GAME_BINARY_DIR) / "assets");
        // Done once here and not in NewProcess, so what the client stores in its preferences
        // during one run is still there for the next.
        engine::Preferences::instance().useMemory();
        NewProcess();
    }
    void TearDown() override {
        // The client goes first, then the server, and the folder last, so the database is not
        // deleted while the server still has it in use.
        engine::Application::reset();
        server.Stop();
        std::filesystem::remove_all(folder);
    }

    void NewProcess() {
        // The application is torn down before the state around it is cleared. These singletons and
        // statics outlive it and would otherwise carry the last run's tables, player and uid into
        // the next start-up.
        engine::Application::reset();
        engine::Settings::instance().clear();
        engine::SdkDispatcher::instance().clear();
        engine::AdMediation::instance().reset();
        game::TabManager::Reset();
        game::PlayerData::ResetStatics();
        game::HttpServerManager::Instance().SetUid("");
        // The scenes are registered again for every run. The helper returns void because the
        // ASSERT macros need that.
        ASSERT_TRUE(app::GameScenes::Register());
    }

    bool Run(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
        // limit ends the wait if done never holds. Asking done once more afterwards makes a
        // timeout come back as false, so callers put Run inside ASSERT_TRUE.
        startuptest::RunStartup(runner, driver, done, 0.3f, limit);
        return done();
    }

    // A returning player in the lobby.
    void ReachLobby() {
        ASSERT_TRUE(server.Start(folder / "game.db")) << server.Error();
        game::HttpServerManager::Instance().SetBaseUrl("http://127.0.0.1:" + std::to_string(server.Port()));
        // The first start-up of a new account goes to the battle scene and not to the lobby.
        // Marking guide_control on the server and starting again is what leads to the lobby.
        ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Game"; }));
        bool marked = false;
        game::AccountManager::Instance().NoviceGuide("guide_control", [&] { marked = true; });
        // The reply has to arrive before NewProcess: the server must have the mark by then, and
        // the callback writes to a local variable of this function.
        ASSERT_TRUE(Run([&] { return marked; }, 5s));
        NewProcess();
        ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Lobby"; }));
        // Gives the lobby a second of frames to set itself up before its controller is looked for.
        driver.advance(1.0f);
        ASSERT_NE(game::LobbyUIController::Instance(), nullptr) << driver.dump();
    }

    std::filesystem::path folder;
    startuptest::GameServerProcess server;
    engine::HeadlessRunner runner;
    // Declared after runner because it is built on it; members are constructed in the order they
    // are declared.
    engine::UiDriver driver{runner};
};

TEST_F(ChaptersEndToEndTest, StartChecksTheEnergyPlaysTheHighestOpenChapterAndADoubleTapSpendsOnce) {
    ReachLobby();
    const int energy = game::PlayerData::Energy;
    const int level = game::PlayerData::LockLevelCount;
    // LockLevelCount is the highest open chapter, so this is the price of the chapter that the
    // start button will play.
    const int cost = game::static_level_info::GetTable(level)->EnergyCost;
    ASSERT_GE(energy, cost);
    // One short of the cost: the energy purchase opens and nothing starts.
    game::PlayerData::Energy = cost - 1;
    // Emptied so that its being empty further down shows that the refused start sent nothing.
    game::AccountManager::Instance().StartGameData.reset();
    ASSERT_TRUE(driver.press("Canvas/LobbyView/Btn_StartGame"));
    // The shortage first asks the server for the energy offer, and the dialog is checked only once
    // that reply is in.
    ASSERT_TRUE(Run([] { return game::AccountManager::Instance().PurchaseEnergyData.has_value(); }, 5s));
    driver.step();
    EXPECT_TRUE(driver.isShown("Canvas/BuyTipPanel"));
    EXPECT_EQ(game::LobbyUIController::Instance()->BuyTipPanel->TipType, game::BuyTipPanel::kEnergy);
    EXPECT_FALSE(game::AccountManager::Instance().StartGameData);
    // The dialog is put away by hand and the energy written back. The shortage existed only in the
    // client's copy; the server's number was never touched.
    game::LobbyUIController::Instance()->BuyTipPanel->sceneObject().setActive(false);
    game::PlayerData::Energy = energy;

    // A closed chapter selected: the highest open one starts, the carousel scrolling back to it first.
    game::LobbyUIController::Instance()->LobbyView->scrollView->SelectCell(2);
    driver.advance(0.5f);
    ASSERT_EQ(game::PlayerData::NowSelectLevel, 3);
    ASSERT_TRUE(driver.press("Canvas/LobbyView/Btn_StartGame"));
    // The second tap is accepted as a press while the first start is under way. The energy check
    // below shows whether it was charged: energy - cost, not energy - 2 * cost.
    ASSERT_TRUE(driver.press("Canvas/LobbyView/Btn_StartGame"));
    ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Game"; }, 10s));
    EXPECT_EQ(game::PlayerData::Energy, energy - cost);
    EXPECT_EQ(game::GlabolData::CurMapKind, game::GlabolData::kChapterMap);
    EXPECT_EQ(game::GlabolData::CurMapID, level);
    EXPECT_EQ(game::PlayerData::NowSelectLevel, level);

    // The server spent it once too: a new start-up reads the same energy back.
    NewProcess();
    ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Lobby"; }));
    EXPECT_EQ(game::PlayerData::Energy, energy - cost);
}

TEST_F(ChaptersEndToEndTest, TheChallengeShowsTheServersAttemptsAndItsLevelsArePlayedAndSweptOncePerTap) {
    ReachLobby();
    bool fetched = false;
    game::AccountManager::Instance().GetChallengeData([&] { fetched = true; });
    ASSERT_TRUE(Run([&] { return fetched; }, 5s));
    // goldLevel is the number of attempts left today, not a level. It goes down by one for each
    // challenge or sweep.
    const int attempts = game::AccountManager::Instance().ChallengeData->body.goldLevel;
    ASSERT_GT(attempts, 0);
    game::LobbyUIController::Instance()->OpenView(game::ViewType::Challenge);
    driver.advance(0.5f);
    EXPECT_EQ(driver.text("Canvas/ChallengeView/tex_chance"), std::to_string(attempts));
    ASSERT_TRUE(driver.press("Canvas/ChallengeView/btn_challenge"));
    driver.advance(0.5f);
    const std::string body = "Canvas/ChallengePanel/Body/";
    EXPECT_EQ(driver.text(body + "tex_chance"), std::to_string(attempts));
    // A level that has not been won offers the challenge but no sweep, and the level after it
    // stays locked.
    ASSERT_TRUE(driver.isShown(body + "Level1/btn_challenge1")) << driver.dump("Canvas/ChallengePanel");
    EXPECT_FALSE(driver.isShown(body + "Level1/btn_sweep1"));
    EXPECT_FALSE(driver.isShown(body + "Level2/btn_challenge2"));
    EXPECT_TRUE(driver.isShown(body + "Level2/lockIcon2"));

    ASSERT_TRUE(driver.press(body + "Level1/btn_challenge1"));
    ASSERT_TRUE(driver.press(body + "Level1/btn_challenge1"));
    ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Game"; }, 10s));
    EXPECT_EQ(game::GlabolData::CurMapKind, game::GlabolData::kGoldChallengeMap);
    EXPECT_EQ(game::GlabolData::CurMapID, 1);
    // For a challenge map, NowSelectLevel holds the LevelId of the level's table row, while
    // CurMapID is the number on the panel, here 1.
    EXPECT_EQ(game::PlayerData::NowSelectLevel, game::static_level_data::GetTable(11)->LevelId);
    EXPECT_EQ(game::AccountManager::Instance().ChallengeData->body.goldLevel, attempts - 1);

    // One attempt went on the server. The level is won; back in the lobby it can be swept and the next opens.
    engine::Time::setTimeScale(0);
    const int levelId = game::PlayerData::NowSelectLevel;
    bool stored = false;
    game::AccountManager::Instance().LevelClearing(game::GlabolData::kGoldChallengeMap, levelId, 1, 600, 300,
                                                   3, [&] { stored = true; });
    ASSERT_TRUE(Run([&] { return stored; }, 5s));
    SceneManager::loadScene("Lobby");
    driver.advance(1.0f);
    // The flag is used again, so it is cleared before the request; otherwise the wait would end at
    // once on the earlier reply.
    fetched = false;
    game::AccountManager::Instance().GetChallengeData([&] { fetched = true; });
    ASSERT_TRUE(Run([&] { return fetched; }, 5s));
    // The start had already taken the attempt, and reporting the win takes no second one.
    EXPECT_EQ(game::AccountManager::Instance().ChallengeData->body.goldLevel, attempts - 1);
    game::LobbyUIController::Instance()->OpenView(game::ViewType::Challenge);
    driver.advance(0.5f);
    ASSERT_TRUE(driver.press("Canvas/ChallengeView/btn_challenge"));
    driver.advance(0.5f);
    // The win adds the sweep to level 1 and opens level 2 and nothing beyond: level 3 still has no
    // challenge button.
    EXPECT_TRUE(driver.isShown(body + "Level1/btn_sweep1"));
    EXPECT_TRUE(driver.isShown(body + "Level2/btn_challenge2"));
    EXPECT_FALSE(driver.isShown(body + "Level2/lockIcon2"));
    EXPECT_FALSE(driver.isShown(body + "Level3/btn_challenge3"));

    // Sweeps until the day's attempts are gone: a double tap sweeps once, and at 0 nothing is sent.
    for (int left = attempts - 1; left > 0; --left) {
        SCOPED_TRACE(left);
        ASSERT_TRUE(driver.press(body + "Level1/btn_sweep1"));
        ASSERT_TRUE(driver.press(body + "Level1/btn_sweep1"));
        ASSERT_TRUE(Run(
            [&] { return game::AccountManager::Instance().ChallengeData->body.goldLevel == left - 1; }, 5s));
        // Leaves time for a second sweep to come back. Had the double tap sent two, the count on
        // the view would have dropped below left - 1.
        driver.advance(0.5f);
        EXPECT_TRUE(driver.isShown("Canvas/RewardOnLobbyPanel"));
        EXPECT_EQ(driver.text("Canvas/ChallengeView/tex_chance"), std::to_string(left - 1));
    }
    EXPECT_EQ(driver.color("Canvas/ChallengeView/tex_chance"), game::ChallengeView::kNoChances);
    // The last sweep's reply is still stored here and would hide the fact that nothing new was
    // sent.
    game::AccountManager::Instance().SweepGoldLevelData.reset();
    ASSERT_TRUE(driver.press(body + "Level1/btn_sweep1"));
    driver.advance(1.0f);
    EXPECT_FALSE(game::AccountManager::Instance().SweepGoldLevelData);  // nothing was sent
    // The last count comes fresh from the server, so it does not rest on the client's own
    // subtraction.
    fetched = false;
    game::AccountManager::Instance().GetChallengeData([&] { fetched = true; });
    ASSERT_TRUE(Run([&] { return fetched; }, 5s));
    EXPECT_EQ(game::AccountManager::Instance().ChallengeData->body.goldLevel, 0);
}

TEST_F(ChaptersEndToEndTest, AWonChapterRevealsItsRewardsWhichLandOnceInTheLobbyWithTheNextChapterOpen) {
    ReachLobby();
    // A new account has one chapter open, which lets the test expect chapter 2 as the next one
    // later on.
    ASSERT_EQ(game::PlayerData::LockLevelCount, 1);
    ASSERT_TRUE(driver.press("Canvas/LobbyView/Btn_StartGame"));
    ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Game"; }, 10s));
    engine::Time::setTimeScale(0);  // the fight is over and paused

    bool stored = false;
    game::AccountManager::Instance().LevelClearing(game::GlabolData::kChapterMap, 1, 1, 600, 250, 3,
                                                   [&] { stored = true; });
    ASSERT_TRUE(Run([&] { return stored; }, 5s));
    // The report's part, as the HUD does it on this reply.
    game::PlayerData::LockLevelCount = game::PlayerData::NowSelectLevel + 1;
    game::PlayerData::IsUnlockNewMap = true;
    // Takes the reward into PickUpData, whose gold the victory screen shows, so it has to run
    // after the reply and before the screen is opened.
    game::PickUpData::GetReward();
    // A copy, because the coins are compared much later and the stored reply may have changed by
    // then.
    const game::Reward reward = game::AccountManager::Instance().LevelClearingData->body.reward;
    ASSERT_GT(reward.gold, 0);
    // Noted before the lobby is loaded, since the reward is added to the wallet on the way there.
    const int coins = game::PlayerData::Coin;

    // The battle scene's own victory screen, as the report shows it.
    ASSERT_NE(game::UIManager::Instance(), nullptr);
    const engine::Ref<engine::SceneObject> screen = game::UIManager::Instance()->gamewinGO;
    ASSERT_TRUE(screen) << driver.dump();
    screen->setActive(true);
    // One frame between switching the screen on and Init lets its components start first.
    driver.step();
    screen->getComponent<game::GameWinPanel>()->Init();
    driver.advance(4.0f);
    EXPECT_EQ(driver.text("Canvas/GameWinPanel/winPanel/ScoreBG/coinValue"),
              std::to_string(game::PickUpData::gold));
    ASSERT_TRUE(driver.press("Canvas/GameWinPanel/winPanel/getBtn"));
    driver.advance(3.0f);
    ASSERT_TRUE(driver.press("Canvas/GameWinPanel/getRewardPanel/okBtn"));
    ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Lobby"; }, 10s));
    driver.advance(3.0f);

    // The fight's experience levels the account up: the top bar claims that level's reward too.
    const auto& levelUp = game::AccountManager::Instance().LevelUpRewardData;
    // LevelUpRewardData stays empty if no level was gained, and the extra gold is then 0. The sum
    // below would be off by reward.gold if the fight's reward landed twice.
    const int levelUpGold = levelUp ? levelUp->body.reward.gold : 0;
    EXPECT_EQ(game::PlayerData::Coin, coins + reward.gold + levelUpGold);
    EXPECT_EQ(game::PlayerData::LockLevelCount, 2);
    EXPECT_EQ(game::PlayerData::NowSelectLevel, 2);
    ASSERT_EQ(game::PlayerData::AllLevelMap.size(), 20u);
    const game::ItemData& first = game::PlayerData::AllLevelMap[0];
    // 600 is the value passed to LevelClearing above, now read back as the chapter's record.
    EXPECT_EQ(first.Record, 600);
    // "1" marks a box that can be claimed and "2" one that has been: three stars' worth of boxes
    // is open here, and the first turns to "2" after the tap below.
    EXPECT_EQ(first.box, (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_TRUE(driver.isShown("Canvas/LobbyView/image_left"));
    EXPECT_FALSE(game::PlayerData::IsUnlockNewMap);  // the new chapter's cell showed its effect
    // The level-up popup holds the lobby's timers until it is closed.
    if (driver.isShown("Canvas/LevelUpPanel")) {
        ASSERT_TRUE(driver.press("Canvas/LevelUpPanel/Body/btn_Close"));
        driver.advance(1.0f);
    }
    // A new player gets the first hero pick where a later chapter brings its unlock tips.
    EXPECT_EQ(game::PlayerData::NoviceGuide["guide_1st5pick1"], 0);
    EXPECT_TRUE(driver.isShown("Canvas/OpenOneOfFivePanel"));
    // The tip panel itself may be up; what must not appear for this player is the text about
    // tasks.
    EXPECT_FALSE(driver.isShown("Canvas/UnLockTipPanel") &&
                 driver.text("Canvas/UnLockTipPanel/Body/tex_Info") == "Tasks is unlocked now!");

    // The boxes of the first chapter are claimed on the server, one request per tap.
    game::LobbyUIController::Instance()->LobbyView->scrollView->SelectCell(0);
    driver.advance(1.0f);
    const std::string box = "Canvas/LobbyView/BarTra/MoveBar/Box1/Btn_rewardBox1";
    ASSERT_TRUE(driver.press(box)) << driver.dump("Canvas/LobbyView/BarTra");
    ASSERT_TRUE(driver.press(box));
    // The box changes to "2" with the claim, so this wait covers the request. The other two must
    // still be "1" afterwards: the second tap may not claim a neighbour.
    ASSERT_TRUE(Run([] { return game::PlayerData::AllLevelMap[0].box[0] == "2"; }, 5s));
    driver.advance(0.5f);
    EXPECT_TRUE(driver.isShown("Canvas/OpenBoxPanel"));
    EXPECT_EQ(game::PlayerData::AllLevelMap[0].box, (std::vector<std::string>{"2", "1", "1"}));

    // A new start-up reads the same back from the server.
    NewProcess();
    // Player statics and replies were cleared by NewProcess, so the open chapter and the claimed
    // box can only be right if the server stored them.
    ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Lobby"; }));
    driver.advance(1.0f);
    EXPECT_EQ(game::PlayerData::LockLevelCount, 2);
    EXPECT_EQ(game::PlayerData::AllLevelMap[0].box, (std::vector<std::string>{"2", "1", "1"}));
}

}  // namespace
