// The real start-up of the game against the real reference server, headless:
// a new player reaches the first battle through the loading scene, a returning
// one the lobby; with the server down the error dialog appears, and Retry once
// the server is up goes on.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "account/startup/StartupScene.h"
#include "app/scenes/GameScenes.h"
#include "core/data/BattleTables.h"
#include "core/data/TabManager.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/base/Log.h"
#include "engine/res/Preferences.h"
#include "engine/res/Resources.h"
#include "engine/res/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/SdkDispatcher.h"
#include "engine/testing/UiDriver.h"
#include "tests/account/startup/support/GameProcessFixture.h"
#include "tests/account/startup/support/GameServerProcess.h"
#include "tests/account/startup/support/StartupRun.h"
#include "tests/engine/net/support/ScriptedHttpServer.h"

namespace {

using engine::SceneManager;
using namespace std::chrono_literals;

using startuptest::kStartupPaths;
using Trace = startuptest::StartupTrace;

// Both paths are full node paths that the driver looks up as they stand, so renaming or
// reparenting any node along them breaks the second test.
constexpr const char* kDialogText = "Canvas/ServerTipPanel(Clone)/bg/text_tip";
constexpr const char* kDialogRetry = "Canvas/ServerTipPanel(Clone)/bg/btn_Retry";

class StartupEndToEndTest : public startuptest::GameProcessFixture {
protected:
    StartupEndToEndTest() : GameProcessFixture("startup-e2e") {}

    // The fills are compared exactly, in order and in number, so an extra, missing or reordered
    // bar step fails here. The ASSERT keeps back() off an empty vector, but it leaves only this
    // helper; the calling test carries on.
    static void ExpectStartupBar(const Trace& trace) {
        EXPECT_EQ(trace.fills, (std::vector<float>{0, 0.2f, 0.45f, 0.68f, 0.88f, 1}));
        ASSERT_FALSE(trace.labels.empty());
        EXPECT_EQ(trace.labels.back(), "100%");
    }
};

TEST_F(StartupEndToEndTest, ANewPlayerGoesIntoTheFirstBattleAndLaterStartsInTheLobby) {
    // The server has to be running before its port is read for UseServer.
    ASSERT_TRUE(server.Start(folder / "game.db")) << server.Error();
    UseServer(server.Port());

    Trace first = RunUntilScene("Game");
    EXPECT_EQ(first.scenes, (std::vector<std::string>{"Login", "Loading", "Game"}));
    std::vector<std::string> expected = kStartupPaths;
    expected.push_back("/game/startGame");
    EXPECT_EQ(first.paths, expected);
    ExpectStartupBar(first);
    const game::AccountManager& account = game::AccountManager::Instance();
    // LoginData is dereferenced below, so the test stops here if no login was stored.
    ASSERT_TRUE(account.LoginData);
    const game::static_level_info* chapterOne = game::static_level_info::Find(1);
    ASSERT_NE(chapterOne, nullptr);
    // With a cost of zero the energy check below would pass even if nothing had been deducted.
    // With 30 in the wallet and a cost of 5, it expects 25.
    EXPECT_GT(chapterOne->EnergyCost, 0);
    EXPECT_EQ(game::PlayerData::Energy, account.LoginData->body.wallet.curEnergy - chapterOne->EnergyCost);
    EXPECT_EQ(game::GlabolData::CurMapID, 1);
    EXPECT_EQ(game::PlayerData::NowSelectLevel, 1);

    // The first battle's tutorial step is done; the next start goes to the lobby.
    bool marked = false;
    // The callback only sets a flag; Run keeps the game going until the flag is set or 5 seconds
    // pass, and the ASSERT after it tells the two apart.
    game::AccountManager::Instance().NoviceGuide("guide_control", [&] { marked = true; });
    Run([&] { return marked; }, 5s);
    ASSERT_TRUE(marked);

    // The server is not restarted, so the second start meets the progress the first one left
    // there.
    NewProcess();
    Trace second = RunUntilScene("Lobby");
    EXPECT_EQ(second.scenes, (std::vector<std::string>{"Login", "Lobby"}));
    // The list has no /game/startGame this time, because the lobby is reached without entering a
    // battle.
    EXPECT_EQ(second.paths, kStartupPaths);
    ExpectStartupBar(second);
    EXPECT_EQ(account.LoginData->body.user.id, game::AccountManager::Instance().GetUid());
}

TEST_F(StartupEndToEndTest, WithTheServerDownTheDialogAppearsAndRetryOnceItIsUpGoesOn) {
    // The port number is kept because the server must later come up on the very port the client is
    // already using.
    const int port = nettest::closedPort();
    UseServer(port);
    // The button's existence is tested first, so isShown is asked only about a node that was
    // found.
    const Trace down =
        RunTraced([this] { return driver.tryFind(kDialogRetry) && driver.isShown(kDialogRetry); }, 15s);
    ASSERT_TRUE(driver.tryFind(kDialogRetry)) << driver.dump();
    EXPECT_EQ(driver.text(kDialogText), "Request network error");
    // A single entry shows that nothing after the failed login was requested.
    EXPECT_EQ(down.paths, (std::vector<std::string>{"/user/visitorLogin"}));
    // 0.2 is the second of the six fills in ExpectStartupBar.
    EXPECT_EQ(down.fills.back(), 0.2f);  // the bar waits where the chain stopped

    ASSERT_TRUE(server.Start(folder / "game.db", port)) << server.Error();
    // There is no NewProcess here: the press must resume the start-up that is already waiting.
    ASSERT_TRUE(driver.press(kDialogRetry));
    const Trace up = RunUntilScene("Game");
    EXPECT_EQ(up.scenes, (std::vector<std::string>{"Login", "Loading", "Game"}));
    EXPECT_EQ(driver.tryFind(kDialogRetry), nullptr);
    // Retry sent the very same login again; the chain went on from there.
    std::vector<std::string> expected(kStartupPaths.begin() + 1, kStartupPaths.end());
    expected.push_back("/game/startGame");
    EXPECT_EQ(up.paths, expected);
    // This trace begins with the bar partly filled, so only its end is checked, not the full
    // sequence from 0.
    EXPECT_EQ(up.fills.back(), 1.0f);
}

}  // namespace
