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
#include "core/data/TabManager.h"
#include "core/state/PlayerData.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/res/Preferences.h"
#include "engine/res/Resources.h"
#include "engine/res/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/SdkDispatcher.h"
#include "engine/testing/UiDriver.h"
#include "lobby/shell/ChallengePanel.h"
#include "lobby/shell/ChallengeView.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/LobbyView.h"
#include "core/data/BattleTables.h"
#include "core/state/GlabolData.h"
#include "engine/gfx/Screen.h"
#include "tests/account/startup/support/GameServerProcess.h"
#include "tests/account/startup/support/StartupRun.h"

namespace {

using engine::SceneManager;
using namespace std::chrono_literals;

class ChaptersEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(startuptest::GameServerProcess::Program()))
            << "build the reference server first";
        folder = std::filesystem::temp_directory_path() / ("chapters-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Resources::setRoot(std::filesystem::path(GAME_BINARY_DIR) / "assets");
        engine::Preferences::instance().useMemory();
        NewProcess();
    }
    void TearDown() override {
        engine::Application::reset();
        server.Stop();
        std::filesystem::remove_all(folder);
    }

    void NewProcess() {
        engine::Application::reset();
        engine::Settings::instance().clear();
        engine::SdkDispatcher::instance().clear();
        engine::AdMediation::instance().reset();
        game::TabManager::Reset();
        game::PlayerData::ResetStatics();
        game::HttpServerManager::Instance().SetUid("");
        ASSERT_TRUE(app::GameScenes::Register());
    }

    bool Run(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
        startuptest::RunStartup(runner, driver, done, 0.3f, limit);
        return done();
    }

    // A returning player in the lobby.
    void ReachLobby() {
        ASSERT_TRUE(server.Start(folder / "game.db")) << server.Error();
        game::HttpServerManager::Instance().SetBaseUrl("http://127.0.0.1:" + std::to_string(server.Port()));
        ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Game"; }));
        bool marked = false;
        game::AccountManager::Instance().NoviceGuide("guide_control", [&] { marked = true; });
        ASSERT_TRUE(Run([&] { return marked; }, 5s));
        NewProcess();
        ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Lobby"; }));
        driver.advance(1.0f);
        ASSERT_NE(game::LobbyUIController::Instance(), nullptr) << driver.dump();
    }

    std::filesystem::path folder;
    startuptest::GameServerProcess server;
    engine::HeadlessRunner runner;
    engine::UiDriver driver{runner};
};

TEST_F(ChaptersEndToEndTest, ADoubleTapOnStartSpendsTheEnergyOnceAndLoadsTheBattle) {
    ReachLobby();
    const int energy = game::PlayerData::Energy;
    const int level = game::PlayerData::LockLevelCount;
    const int cost = game::static_level_info::GetTable(level)->EnergyCost;
    ASSERT_GE(energy, cost);
    ASSERT_TRUE(driver.press("Canvas/LobbyView/Btn_StartGame"));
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

TEST_F(ChaptersEndToEndTest, TheChallengeShowsTheServersAttemptsAndADoubleTapPlaysOnce) {
    ReachLobby();
    bool fetched = false;
    game::AccountManager::Instance().GetChallengeData([&] { fetched = true; });
    ASSERT_TRUE(Run([&] { return fetched; }, 5s));
    const int attempts = game::AccountManager::Instance().ChallengeData->body.goldLevel;
    ASSERT_GT(attempts, 0);
    game::LobbyUIController::Instance()->OpenView(game::ViewType::Challenge);
    driver.advance(0.5f);
    EXPECT_EQ(driver.text("Canvas/ChallengeView/tex_chance"), std::to_string(attempts));
    ASSERT_TRUE(driver.press("Canvas/ChallengeView/btn_challenge"));
    driver.advance(0.5f);
    const std::string body = "Canvas/ChallengePanel/Body/";
    EXPECT_EQ(driver.text(body + "tex_chance"), std::to_string(attempts));
    ASSERT_TRUE(driver.isShown(body + "Level1/btn_challenge1")) << driver.dump("Canvas/ChallengePanel");
    EXPECT_FALSE(driver.isShown(body + "Level1/btn_sweep1"));
    EXPECT_FALSE(driver.isShown(body + "Level2/btn_challenge2"));
    EXPECT_TRUE(driver.isShown(body + "Level2/lockIcon2"));

    ASSERT_TRUE(driver.press(body + "Level1/btn_challenge1"));
    ASSERT_TRUE(driver.press(body + "Level1/btn_challenge1"));
    ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Game"; }, 10s));
    EXPECT_EQ(game::GlabolData::CurMapKind, game::GlabolData::kGoldChallengeMap);
    EXPECT_EQ(game::GlabolData::CurMapID, 1);
    EXPECT_EQ(game::PlayerData::NowSelectLevel, game::static_level_data::GetTable(11)->LevelId);
    EXPECT_EQ(game::AccountManager::Instance().ChallengeData->body.goldLevel, attempts - 1);

    // One attempt went on the server.
    fetched = false;
    game::AccountManager::Instance().GetChallengeData([&] { fetched = true; });
    ASSERT_TRUE(Run([&] { return fetched; }, 5s));
    EXPECT_EQ(game::AccountManager::Instance().ChallengeData->body.goldLevel, attempts - 1);
}

}  // namespace
