// A new player's first fight against the real reference server: start-up
// leads into the battle scene, the HUD's tips walk the player through it, the
// movement tutorial is completed with one request, and the next start opens
// the lobby.

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "account/HttpServerManager.h"
#include "app/scenes/GameScenes.h"
#include "battle/ui/UIManager.h"
#include "core/data/TabManager.h"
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
#include "engine/time/Time.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LoadingInterludePanel.h"
#include "lobby/shell/LobbyText.h"
#include "tests/account/startup/support/GameServerProcess.h"
#include "tests/account/startup/support/StartupRun.h"
#include "tests/engine/net/support/ScriptedHttpServer.h"

namespace game {
namespace {

using engine::SceneManager;
using namespace std::chrono_literals;

constexpr float kFrame = 0.3f;
constexpr const char* kOverlay = "Canvas/LoadingInterludePanel";
constexpr const char* kTipText = "Canvas/GameGuidePanel/transTip/textTip";
constexpr const char* kMask = "Canvas/GameGuidePanel/btnMask";
constexpr const char* kHint = "Canvas/TapToGuidePanel";
constexpr const char* kHintArea = "Canvas/TapToGuidePanel/btnClose";

// Reads the HUD's joystick scale on the x axis and reports false while there is no HUD or its
// joystick transform is unset, so it can be called before the battle scene exists. Shown means
// exactly kJoystickShownScale; a joystick caught halfway through a scale change counts as hidden.
bool JoystickShown() {
    const UIManager* hud = UIManager::Instance();
    return hud && hud->joystickScriptTrans &&
           hud->joystickScriptTrans->localScale().x == UIManager::kJoystickShownScale;
}

class FirstFightTipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test talks to a real server program, so a missing build fails here with a hint
        // instead of as a timeout later.
        ASSERT_TRUE(std::filesystem::exists(startuptest::GameServerProcess::Program()))
            << "build the reference server first";
        // The process id in the name keeps test processes running side by side from sharing a
        // database. A leftover folder with the same id is removed first, so the server starts
        // without old players.
        folder = std::filesystem::temp_directory_path() / ("first-fight-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Resources::setRoot(std::filesystem::path(GAME_BINARY_DIR) / "assets");
        engine::Preferences::instance().useMemory();  // one device for the whole test
        // The server has to be running before its base URL is read on the next line. A failed
        // ASSERT returns from SetUp, so NewProcess is not reached without a server.
        ASSERT_TRUE(server.Start(folder / "game.db")) << server.Error();
        http().SetBaseUrl(server.BaseUrl());
        NewProcess();
    }
    void TearDown() override {
        // The game goes down before the server it talks to, and the folder goes last because it
        // holds the server's database.
        engine::Application::reset();
        server.Stop();
        std::filesystem::remove_all(folder);
    }

    // A fresh start of the game: the saved preferences and the server stay.
    void NewProcess() {
        // Clears the process-wide state one piece at a time, since both starts really run in the
        // same process. State that is left out here would leak from the first start into the
        // second and could make the lobby open for the wrong reason.
        engine::Application::reset();
        engine::Settings::instance().clear();
        engine::SdkDispatcher::instance().clear();
        engine::AdMediation::instance().reset();
        TabManager::Reset();
        PlayerData::ResetStatics();
        // Without an empty uid the second start would still carry the player of the first one
        // instead of getting it through login.
        http().SetUid("");
        // The scenes are registered last, on the engine that was just reset. ASSERT_TRUE returns
        // only from this helper; the calling test goes on after a failure.
        ASSERT_TRUE(app::GameScenes::Register());
    }
    static HttpServerManager& http() { return HttpServerManager::Instance(); }

    // Drives start-up until the named scene is active, with 20 s as the limit, and returns the
    // trace with the scenes passed on the way. The lambda holds a string_view, so the name must
    // outlive the call; the callers pass literals.
    startuptest::StartupTrace RunUntilScene(std::string_view scene) {
        return startuptest::RunStartup(
            runner, ui, [scene] { return SceneManager::activeScene().name() == scene; }, kFrame, 20s);
    }
    static int Requests(const engine::LogCapture& log, const std::string& path) {
        int count = 0;
        // The comparison yields a bool that adds 0 or 1, so this counts log entries whose request
        // path matches exactly.
        for (const auto& entry : log.entries()) count += startuptest::RequestPath(entry.message) == path;
        return count;
    }

    std::filesystem::path folder;
    startuptest::GameServerProcess server;
    // Must stay declared before ui, which is built from it; members are initialised in order of
    // declaration.
    engine::HeadlessRunner runner;
    engine::UiDriver ui{runner};
};

TEST_F(FirstFightTipsTest, TheTipsLeadANewPlayerThroughTheFirstFightAndTheNextStartOpensTheLobby) {
    const startuptest::StartupTrace first = RunUntilScene("Game");
    // A new player passes through Loading into the fight; the second start below goes from Login
    // straight to Lobby.
    ASSERT_EQ(first.scenes, (std::vector<std::string>{"Login", "Loading", "Game"}));
    ASSERT_NE(GuideManager::Self(), nullptr) << "the tutorials are kept from start-up on";
    ASSERT_FALSE(GuideManager::IsDone("guide_control"));

    // Capturing starts after start-up, so the request count further down covers only what the tips
    // send.
    engine::LogCapture log;
    ui.step();
    ASSERT_NE(UIManager::Instance(), nullptr) << "the battle scene holds the HUD";
    // Tip 1 over the paused fight, the joystick hidden while the overlay opens the scene.
    EXPECT_EQ(ui.text(kTipText), LobbyText::Get(GameGuidePanel::kWelcomeTip));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(ui.isShown(kOverlay));
    // The hold and the uncovering follow each other, so their lengths are added; the extra 0.1 s
    // puts the check clearly past the end of both.
    ui.advance(LoadingInterludePanel::kOpeningHoldSeconds + LoadingInterludePanel::kUncoverSeconds + 0.1f);
    EXPECT_FALSE(ui.isShown(kOverlay));
    EXPECT_FALSE(JoystickShown()) << "a new player gets the joystick from the tips";
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(ui.capture("/tmp/captures/guide-first-fight-tip1.png"));

    // The tap hint with tip 2; the joystick appears with it, the fight stays paused.
    ASSERT_TRUE(ui.tap(kMask));
    EXPECT_TRUE(ui.isShown(kHint));
    EXPECT_EQ(ui.text(kTipText), LobbyText::Get(GameGuidePanel::kMoveTip));
    EXPECT_TRUE(JoystickShown());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ui.advance(0.4f);
    EXPECT_TRUE(ui.capture("/tmp/captures/guide-first-fight-hint.png"));

    // The tap finishes the tutorial: tip 3 while the fight runs.
    ASSERT_TRUE(ui.tap(kHintArea));
    EXPECT_FALSE(ui.isShown(kHint));
    EXPECT_EQ(ui.text(kTipText), LobbyText::Get(GameGuidePanel::kWaveTip));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Completion is waited for rather than expected at once, because frames have to be pumped
    // while the request to the server is under way.
    ASSERT_TRUE(
        nettest::pumpUntil([this] { ui.step(); }, [] { return GuideManager::IsDone("guide_control"); }));
    // Exactly one, so a repeated report of the same tutorial fails as well as a lost one.
    EXPECT_EQ(Requests(log, "/user/noviceGuide"), 1);
    EXPECT_TRUE(JoystickShown());

    // The in-memory preferences and the server's database survive this, so the second start is the
    // same device with the same player.
    NewProcess();
    const startuptest::StartupTrace second = RunUntilScene("Lobby");
    EXPECT_EQ(second.scenes, (std::vector<std::string>{"Login", "Lobby"}));
    EXPECT_TRUE(GuideManager::IsDone("guide_control")) << "read back from the server at login";
}

}  // namespace
}  // namespace game
