// The lobby as a returning player meets it after a real start-up against the
// reference server: the opened lobby shows what the account holds. Writes
// the screen to /tmp/captures/lobby-opened.png.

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
#include "lobby/shell/LobbyUIController.h"
#include "engine/gfx/Screen.h"
#include "tests/account/startup/support/GameServerProcess.h"
#include "tests/account/startup/support/StartupRun.h"

namespace {

using engine::SceneManager;
using namespace std::chrono_literals;

class LobbyEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(startuptest::GameServerProcess::Program()))
            << "build the reference server first";
        folder = std::filesystem::temp_directory_path() / ("lobby-e2e-" + std::to_string(::getpid()));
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

    std::filesystem::path folder;
    startuptest::GameServerProcess server;
    engine::HeadlessRunner runner;
    engine::UiDriver driver{runner};
};

TEST_F(LobbyEndToEndTest, AReturningPlayerOpensTheLobbyOnTheBattleViewWithTheAccountsCounters) {
    ASSERT_TRUE(server.Start(folder / "game.db")) << server.Error();
    game::HttpServerManager::Instance().SetBaseUrl("http://127.0.0.1:" + std::to_string(server.Port()));

    // A new player's first start goes into the first battle; once its tutorial
    // step is done, the next start opens the lobby.
    ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Game"; }));
    bool marked = false;
    game::AccountManager::Instance().NoviceGuide("guide_control", [&] { marked = true; });
    ASSERT_TRUE(Run([&] { return marked; }, 5s));
    NewProcess();
    ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Lobby"; }));
    driver.advance(1.0f);

    ASSERT_NE(game::LobbyUIController::Instance(), nullptr) << driver.dump();
    EXPECT_TRUE(driver.isShown("Canvas/LobbyView"));
    for (const char* view :
         {"ShopView", "BaseView", "EquipView", "RoleView", "TalentView", "GrowthFundView"}) {
        EXPECT_FALSE(driver.isShown(std::string("Canvas/") + view)) << view;
    }
    EXPECT_EQ(driver.text("Canvas/TopInfo/text_level"), std::to_string(game::PlayerData::PlayerLevel));
    EXPECT_EQ(driver.text("Canvas/TopInfo/Coin/text_coin"),
              game::PlayerData::GetValueShowText(game::PlayerData::Coin));
    EXPECT_EQ(driver.text("Canvas/TopInfo/Energy/text_energy"),
              std::to_string(game::PlayerData::Energy) + "/30");
    EXPECT_EQ(game::PlayerData::Coin, game::AccountManager::Instance().LoginData->body.wallet.curGold);
    EXPECT_TRUE(engine::Screen::keepAwake());

    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(driver.capture("/tmp/captures/lobby-opened.png"));
}

}  // namespace
