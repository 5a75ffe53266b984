#pragma once
// A test that runs the whole game headless against the reference server as a
// child process, in a fresh folder, and can start the game anew mid-test as a
// player relaunching it would.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/GameScenes.h"
#include "battle/sim/SpriteSheetDrawing.h"
#include "core/data/TabManager.h"
#include "core/state/GlabolData.h"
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
#include "tests/account/startup/support/GameServerProcess.h"
#include "tests/account/startup/support/StartupRun.h"

namespace startuptest {

class GameProcessFixture : public ::testing::Test {
protected:
    // `folderName` keeps the temporary folders of the suites apart.
    explicit GameProcessFixture(std::string folderName) : folderName_(std::move(folderName)) {}

    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(GameServerProcess::Program()))
            << "build the reference server first";
        folder = std::filesystem::temp_directory_path() / (folderName_ + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Resources::setRoot(std::filesystem::path(GAME_BINARY_DIR) / "assets");
        engine::Preferences::instance().useMemory();  // one device for the whole test
        NewProcess();
    }
    void TearDown() override {
        engine::Application::reset();
        server.Stop();
        std::filesystem::remove_all(folder);
    }

    // What a fresh start of the game has: no scenes, no loaded tables, a fresh
    // player state; the saved preferences and the server stay.
    void NewProcess() {
        engine::Application::reset();
        engine::Settings::instance().clear();
        engine::SdkDispatcher::instance().clear();
        engine::AdMediation::instance().reset();
        game::TabManager::Reset();
        game::PlayerData::ResetStatics();
        game::GlabolData::ResetStatics();
        // The last fight's reply went with the process.
        game::AccountManager::Instance().LevelClearingData.reset();
        http().SetUid("");
        ASSERT_TRUE(app::GameScenes::Register());
    }

    static game::HttpServerManager& http() { return game::HttpServerManager::Instance(); }
    static void UseServer(int port) { http().SetBaseUrl("http://127.0.0.1:" + std::to_string(port)); }

    // The reference server on this test's own database, and the game pointed at it.
    void StartServer() {
        ASSERT_TRUE(server.Start(folder / "game.db")) << server.Error();
        UseServer(server.Port());
    }

    // Fights run on the runner's loop, and captures draw the battle's world under the screens.
    void UseBattleScene() {
        app::GameScene::AttachSimulation(runner.loop());
        driver.frameRenderer().addWorldLayer(&game::SpriteSheetDrawing::AddTo);
    }

    // Frames of 0.3 s, longer than a bar tween, so each step's bar value shows.
    StartupTrace RunTraced(const std::function<bool()>& done,
                           std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        return RunStartup(runner, driver, done, kFrame, limit);
    }
    bool Run(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        RunTraced(done, limit);
        return done();
    }
    StartupTrace RunUntilScene(std::string_view scene) {
        return RunTraced([scene] { return engine::SceneManager::activeScene().name() == scene; });
    }

    static constexpr float kFrame = 0.3f;

    std::filesystem::path folder;
    GameServerProcess server;
    engine::HeadlessRunner runner;
    engine::UiDriver driver{runner};

private:
    std::string folderName_;
};

}  // namespace startuptest
