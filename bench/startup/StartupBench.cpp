// Start-up to the lobby, headless, against the reference server on loopback:
// the table load, the six requests, the player-state build and the scene
// changes. The start-up's fixed animations (logo and background fades, the
// bar's last tween and the half-second before the lobby, about 5 s in all)
// run at the fixed frame step without waiting, so the time is the work.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "account/startup/StartupScene.h"
#include "app/scenes/GameScenes.h"
#include "core/data/TabManager.h"
#include "core/state/PlayerData.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/UiStages.h"
#include "engine/base/Log.h"
#include "engine/res/Preferences.h"
#include "engine/res/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/SdkDispatcher.h"
#include "tests/account/startup/support/GameServerProcess.h"

namespace {

using engine::SceneManager;

constexpr auto kLimit = std::chrono::seconds(20);

// A fresh game process: scenes, tables and player state; the device's saved
// preferences stay, so the same account logs in.
void FreshStart() {
    engine::Application::reset();
    engine::SdkDispatcher::instance().clear();
    engine::AdMediation::instance().reset();
    game::TabManager::Reset();
    game::PlayerData::ResetStatics();
    game::HttpServerManager::Instance().SetUid("");
    app::GameScenes::Register();
}

// Runs the start-up until `scene` is active; false when it did not get there.
bool RunStartUp(engine::HeadlessRunner& runner, std::string_view scene, std::int64_t& frames) {
    SceneManager::loadScene(game::StartupScene::kSceneName);
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (SceneManager::activeScene().name() != scene) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        runner.step();
        ++frames;
    }
    return true;
}

class StartupFixture {
public:
    StartupFixture() {
        folder_ = std::filesystem::temp_directory_path() / ("startup-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // The game writes its lines as usual; only the terminal is spared.
        engine::Log::setSink([](engine::LogLevel, std::string_view) {});
        engine::Resources::setRoot(std::filesystem::path(GAME_BINARY_DIR) / "assets");
        engine::Preferences::instance().useMemory();
        if (!server_.Start(folder_ / "game.db")) {
            error_ = "the reference server did not start: " + server_.Error();
            return;
        }
        game::HttpServerManager::Instance().SetBaseUrl(server_.BaseUrl());
        // A returning player: the first start goes into the first battle; the
        // tutorial step of that battle is then done.
        engine::HeadlessRunner runner;
        engine::UiStages::install(runner.loop());
        std::int64_t frames = 0;
        FreshStart();
        if (!RunStartUp(runner, "Game", frames)) {
            error_ = "the first start did not reach the battle";
            return;
        }
        bool marked = false;
        game::AccountManager::Instance().NoviceGuide("guide_control", [&] { marked = true; });
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (!marked && std::chrono::steady_clock::now() < deadline) runner.step();
        if (!marked) error_ = "the tutorial step was not recorded";
    }
    ~StartupFixture() {
        engine::Application::reset();
        server_.Stop();
        std::filesystem::remove_all(folder_);
    }

    const std::string& error() const { return error_; }

private:
    std::filesystem::path folder_;
    startuptest::GameServerProcess server_;
    std::string error_;
};

void BM_StartupToLobby(benchmark::State& state) {
    static StartupFixture fixture;
    if (!fixture.error().empty()) {
        state.SkipWithError(fixture.error().c_str());
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshStart();
        engine::HeadlessRunner runner;
        engine::UiStages::install(runner.loop());
        state.ResumeTiming();
        if (!RunStartUp(runner, "Lobby", frames)) {
            state.SkipWithError("the start-up did not reach the lobby");
            return;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartupToLobby)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
