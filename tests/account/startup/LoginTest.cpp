/*
 * Drives the start-up sequence headless, from the login request to the lobby or the first battle,
 * against a scripted HTTP server. SetUp clears process-wide state, scripts the replies for a new
 * player and registers four scenes; a test changes replies or settings before it runs. RunUntil
 * then steps frames until a condition holds and returns a trace of scenes, bar values and log
 * lines, which the tests compare with the requests the server recorded. Simulated time follows the
 * frame step, while the run limits count real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "account/startup/LoadingLevelMap.h"
#include "account/startup/Login.h"
#include "account/startup/StartupScene.h"
#include "core/data/TabManager.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/base/Log.h"
#include "engine/res/Preferences.h"
#include "engine/res/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/SdkDispatcher.h"
#include "engine/testing/UiDriver.h"
#include "engine/time/Time.h"
#include "tests/account/RecordingDialog.h"
#include "tests/account/startup/support/StartupRun.h"
#include "tests/core/data/TableFixtures.h"
#include "tests/engine/net/support/ScriptedHttpServer.h"

namespace {

using engine::SceneManager;
using namespace std::chrono_literals;
using startuptest::kStartupPaths;
using Trace = startuptest::StartupTrace;

constexpr const char* kError = "Canvas/Login/TextError";
constexpr int kChapterOneCost = 5;
constexpr int kStartEnergy = 30;

// Only noviceGuide varies: it holds guide_control for a player past the tutorial and is an empty
// array for a new one. curEnergy has to stay equal to kStartEnergy, from which the battle test
// works out the energy left.
std::string LoginReply(bool tutorialDone) {
    return std::string(R"({"header":{"code":0,"msg":"","time":"0"},"body":{"wallet":{"curGold":120,"curDiamond":7,)"
                       R"("curEnergy":30,"energyTimer":0},"gameData":{"lv":1,"exp":0,"level":1},)"
                       R"("user":{"id":4711,"noviceGuide":[)") +
           (tutorialDone ? R"("guide_control")" : "") + "]}}}";
}

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::reset();
        engine::Settings::instance().clear();
        engine::Preferences::instance().useMemory();
        engine::SdkDispatcher::instance().clear();
        engine::AdMediation::instance().reset();
        game::PlayerData::ResetStatics();
        game::GlabolData::CurMapID = 0;
        game::TabManager::Reset();
        assets.write("static_level_info",
                     game::testing::rowsOf("static_level_info", {{{"OrderId", "1"}, {"LevelId", "1"},
                                                                 {"EnergyCost", std::to_string(kChapterOneCost)}}}));
        http().SetBaseUrl(server.baseUrl());
        http().SetUid("");
        http().SetServerErrorDialog(dialog);
        ReplyAll(false);

        // The order of registration gives the scene indexes: start-up 0, lobby 1, loading 2, Game
        // 3. The battle test expects that 3 in LoadSceneId.
        SceneManager::registerScene(std::string(game::StartupScene::kSceneName), [] { game::StartupScene::Build(); });
        SceneManager::registerScene("Lobby", [] { engine::SceneObject::create("LobbyRoot"); });
        SceneManager::registerScene(std::string(game::LoadingScene::kSceneName), [] { game::LoadingScene::Build(); });
        SceneManager::registerScene("Game", [] { engine::SceneObject::create("GameRoot"); });
    }
    void TearDown() override {
        engine::Application::reset();
        // The dialog belongs to this fixture while the HTTP manager outlives it, so the manager is
        // detached from it here.
        http().SetServerErrorDialog(nullptr);
        game::TabManager::Reset();
        engine::SdkDispatcher::instance().clear();
    }

    static game::HttpServerManager& http() { return game::HttpServerManager::Instance(); }

    // Index 0 of kStartupPaths is the login request, which needs a real body, so the loop starts
    // at 1 and gives the other five an empty object. A later call takes over from the one in
    // SetUp, which is how a test switches to a returning player.
    void ReplyAll(bool tutorialDone) {
        server.reply("/user/visitorLogin", {200, LoginReply(tutorialDone)});
        for (std::size_t i = 1; i < kStartupPaths.size(); ++i) server.reply(kStartupPaths[i], {200, "{}"});
        server.reply("/game/startGame", {200, "{}"});
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : server.requests()) paths.push_back(request.path);
        return paths;
    }

    // A return does not prove that done() held: the run also ends when the real-time limit passes,
    // so callers check the outcome themselves.
    Trace RunUntil(const std::function<bool()>& done, float step, std::chrono::milliseconds limit = 15s) {
        return startuptest::RunStartup(runner, driver, done, step, limit);
    }
    Trace RunUntilScene(std::string_view scene, float step) {
        return RunUntil([scene] { return SceneManager::activeScene().name() == scene; }, step);
    }
    Trace RunUntilDialog(float step) {
        return RunUntil([this] { return !dialog->shown.empty(); }, step);
    }

    game::testing::AssetDir assets;
    nettest::ScriptedHttpServer server;
    std::shared_ptr<game::RecordingDialog> dialog = std::make_shared<game::RecordingDialog>();
    engine::HeadlessRunner runner;
    engine::UiDriver driver{runner};
};

TEST_F(LoginTest, PercentLabelIsTheFillTimesAHundredInItsShortestForm) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0, "0%"}, {0.2f, "20%"}, {0.45f, "45%"}, {0.68f, "68%"}, {1, "100%"}, {0.125f, "12.5%"}};
    for (const auto& [fill, text] : cases) EXPECT_EQ(game::Login::PercentText(fill), text) << fill;
}

TEST_F(LoginTest, AReturningPlayerLoadsTheSixRepliesInStrictSequenceAndOpensTheLobby) {
    ReplyAll(true);
    // Frames longer than a bar tween, so each step's value shows before the next reply.
    const Trace trace = RunUntilScene("Lobby", 0.3f);
    EXPECT_EQ(trace.scenes, (std::vector<std::string>{"Login", "Lobby"}));
    EXPECT_EQ(Paths(), kStartupPaths);
    // The trace adds a value only when it changes, so this exact list also shows that the bar
    // never ran backwards and that no in-between value was seen at the end of a frame.
    EXPECT_EQ(trace.fills, (std::vector<float>{0, 0.2f, 0.45f, 0.68f, 0.88f, 1}));
    ASSERT_FALSE(trace.labels.empty());
    EXPECT_EQ(trace.labels.back(), "100%");
    EXPECT_NE(std::find(trace.labels.begin(), trace.labels.end(), "20%"), trace.labels.end());
    EXPECT_TRUE(dialog->shown.empty());

    // Each request went out only after the previous reply had been handled.
    const std::vector<std::string> milestones = {"加载登录数据完成",     "加载商店数据完成", "加载签到数据完成",
                                                 "加载成长基金数据完成", "加载巡逻数据完成", "加载邮件数据完成",
                                                 "进入游戏"};
    // Request lines and milestone lines go into one list in log order. With six requests and seven
    // milestones, the expected list pairs path i with milestone i, and the last milestone stands
    // alone at the end.
    std::vector<std::string> order;
    for (const auto& [level, line] : trace.lines) {
        if (const std::string path = startuptest::RequestPath(line); !path.empty()) order.push_back(path);
        for (const auto& milestone : milestones)
            if (line.find(milestone) != std::string::npos) order.push_back(milestone);
    }
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < kStartupPaths.size(); ++i) {
        expected.push_back(kStartupPaths[i]);
        expected.push_back(milestones[i]);
    }
    expected.push_back("进入游戏");
    EXPECT_EQ(order, expected);
}

TEST_F(LoginTest, TheLobbyOpensHalfASecondAfterTheBarsLastTween) {
    ReplyAll(true);
    // The frame that logs the entry starts the bar's last tween.
    engine::LogCapture log;
    // Negative means the entry line has not been logged yet; only its first sighting sets the
    // time.
    float entered = -1;
    SceneManager::loadScene(game::StartupScene::kSceneName);
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (SceneManager::activeScene().name() != "Lobby" && std::chrono::steady_clock::now() < deadline) {
        runner.step();
        if (entered < 0 && log.contains("进入游戏")) entered = engine::Time::time();
        // Simulated frames take little real time, so a short sleep lets the reply arrive before
        // the simulated clock runs far ahead.
        if (http().InFlight() > 0) std::this_thread::sleep_for(1ms);
    }
    const float lobby = engine::Time::time();
    ASSERT_GE(entered, 0);
    const float wait = game::Login::kBarSeconds + game::Login::kGoDelaySeconds;
    // The tween's first step is the frame that starts it.
    EXPECT_GE(lobby - entered, wait - engine::HeadlessRunner::kStep - 0.001f);
    // Two frames of slack, since the loop sees both the log line and the scene change only after a
    // whole frame.
    EXPECT_LE(lobby - entered, wait + 2 * engine::HeadlessRunner::kStep);
}

TEST_F(LoginTest, ANewPlayerStartsChapterOneAndGoesThroughLoadingIntoTheBattle) {
    const Trace trace = RunUntilScene("Game", 0.3f);
    EXPECT_EQ(trace.scenes, (std::vector<std::string>{"Login", "Loading", "Game"}));
    std::vector<std::string> expected = kStartupPaths;
    expected.push_back("/game/startGame");
    EXPECT_EQ(Paths(), expected);
    const auto start = server.requestsTo("/game/startGame").at(0);
    EXPECT_EQ(start.form, (engine::HttpFields{{"gameType", "1"}, {"level", "1"}}));
    EXPECT_EQ(game::LoadingLevelMap::LoadSceneId, 3);
    EXPECT_EQ(game::GlabolData::CurMapID, 1);
    EXPECT_EQ(game::PlayerData::NowSelectLevel, 1);
    // 30 from the login reply less the 5 of the table row leaves 25.
    EXPECT_EQ(game::PlayerData::Energy, kStartEnergy - kChapterOneCost);
}

TEST_F(LoginTest, ATimedOutRequestRetriedGoesOnFromThatRequestOnly) {
    ReplyAll(true);
    game::HttpSettings settings = http().Settings();
    settings.requestTimeout = 300ms;
    http().SetSettings(settings);
    // Counts the calls: the first is held for 1500 ms against a timeout of 300 ms, and the retry
    // gets its reply without a delay.
    int signIns = 0;
    server.on("/game/getSignInData", [&](const nettest::RecordedRequest&) {
        nettest::ScriptedReply reply;
        if (signIns++ == 0) reply.delay = 1500ms;  // the first one runs out of time
        return reply;
    });
    RunUntilDialog(engine::HeadlessRunner::kStep);
    ASSERT_EQ(dialog->shown.size(), 1u);
    EXPECT_EQ(dialog->shown[0].tips, game::kConnectionTimedOut);
    EXPECT_EQ(dialog->shown[0].exitType, game::kExitQuits);
    dialog->Retry();
    RunUntilScene("Lobby", engine::HeadlessRunner::kStep);
    EXPECT_EQ(SceneManager::activeScene().name(), "Lobby");
    std::vector<std::string> expected = kStartupPaths;
    // begin() + 3 is the place right after the first sign-in request at index 2, so that path is
    // expected twice in a row while login and store data are expected once.
    expected.insert(expected.begin() + 3, "/game/getSignInData");
    EXPECT_EQ(Paths(), expected);
}

TEST_F(LoginTest, ExitAfterTheFirstBattlesStartTimesOutQuitsInsteadOfLeavingADeadScreen) {
    game::HttpSettings settings = http().Settings();
    settings.requestTimeout = 300ms;
    http().SetSettings(settings);
    // Only this reply is late, 1500 ms against 300 ms, so the six start-up requests succeed and
    // the timeout falls on the battle's start.
    server.reply("/game/startGame", {200, "{}", "application/json", 1500ms});
    RunUntilDialog(engine::HeadlessRunner::kStep);
    ASSERT_EQ(dialog->shown.size(), 1u);
    EXPECT_EQ(dialog->shown[0].tips, game::kConnectionTimedOut);
    // The start-game request alone would only close the dialog here.
    EXPECT_EQ(dialog->shown[0].exitType, game::kExitQuits);
}

TEST_F(LoginTest, ADamagedTableIsReportedOnTheScreenAndNothingIsSent) {
    assets.write("static_level_info", {0x01, 0x02, 0x03});
    // tryFind comes first so that isShown is asked only about a label that exists.
    const Trace trace = RunUntil([this] { return driver.tryFind(kError) && driver.isShown(kError); }, engine::HeadlessRunner::kStep, 5s);
    // Four more simulated seconds give a stray request the chance to go out before the count is
    // checked.
    runner.advance(4);
    EXPECT_TRUE(driver.isShown(kError));
    EXPECT_NE(driver.text(kError).find("static_level_info"), std::string::npos);
    EXPECT_FALSE(driver.isShown("Canvas/Login/ImageBarBg"));
    EXPECT_EQ(server.count(), 0u);
    EXPECT_TRUE(std::any_of(trace.lines.begin(), trace.lines.end(), [](const engine::LogEntry& e) {
        return e.level == engine::LogLevel::Error && e.message.find("static_level_info") != std::string::npos;
    }));
}

}  // namespace
