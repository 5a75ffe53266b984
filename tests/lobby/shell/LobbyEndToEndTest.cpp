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
#include "engine/gfx/Screen.h"
#include "engine/res/Preferences.h"
#include "engine/res/Resources.h"
#include "engine/res/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/SdkDispatcher.h"
#include "engine/testing/UiDriver.h"
#include "lobby/shell/LobbyUIController.h"
#include "tests/account/startup/support/GameProcessFixture.h"
#include "tests/account/startup/support/GameServerProcess.h"
#include "tests/account/startup/support/StartupRun.h"

namespace {

using engine::SceneManager;
using namespace std::chrono_literals;

class LobbyEndToEndTest : public startuptest::GameProcessFixture {
protected:
    LobbyEndToEndTest() : GameProcessFixture("lobby-e2e") {}
};

TEST_F(LobbyEndToEndTest, AReturningPlayerOpensTheLobbyOnTheBattleViewWithTheAccountsCounters) {
    // StartServer reports trouble through fatal failures, which by themselves end only that
    // function; the wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(StartServer());

    // A new player's first start goes into the first battle; once its tutorial
    // step is done, the next start opens the lobby.
    ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Game"; }));
    bool marked = false;
    game::AccountManager::Instance().NoviceGuide("guide_control", [&] { marked = true; });
    // The confirmation comes through a callback, so frames are run until it sets the flag, for at
    // most 5 s. Restarting before it arrived could start with the step still open and lead back
    // into the battle.
    ASSERT_TRUE(Run([&] { return marked; }, 5s));
    NewProcess();
    ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Lobby"; }));
    // An active scene's objects may not have started yet; a second of running lets the lobby fill
    // in its texts.
    driver.advance(1.0f);

    ASSERT_NE(game::LobbyUIController::Instance(), nullptr) << driver.dump();
    EXPECT_TRUE(driver.isShown("Canvas/LobbyView"));
    for (const char* view :
         {"ShopView", "BaseView", "EquipView", "RoleView", "TalentView", "GrowthFundView"}) {
        EXPECT_FALSE(driver.isShown(std::string("Canvas/") + view)) << view;
    }
    // The account's figures come from the server, so the texts are compared with the player state
    // rather than with fixed numbers.
    EXPECT_EQ(driver.text("Canvas/TopInfo/text_level"), std::to_string(game::PlayerData::PlayerLevel));
    // The counter shows a shortened number, so the expected text goes through the same formatting.
    EXPECT_EQ(driver.text("Canvas/TopInfo/Coin/text_coin"),
              game::PlayerData::GetValueShowText(game::PlayerData::Coin));
    EXPECT_EQ(driver.text("Canvas/TopInfo/Energy/text_energy"),
              std::to_string(game::PlayerData::Energy) + "/30");
    // Ties the player state to the login reply; without this, the texts could agree with a state
    // that never took the account's values.
    EXPECT_EQ(game::PlayerData::Coin, game::AccountManager::Instance().LoginData->body.wallet.curGold);
    EXPECT_TRUE(engine::Screen::keepAwake());

    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(driver.capture("/tmp/captures/lobby-opened.png"));
}

}  // namespace
