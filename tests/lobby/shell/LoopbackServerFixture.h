#pragma once
// The lobby against the reference server, run in the test on a loopback port
// with its own database in a fresh folder. The server runs on a manual clock
// that the frames move (unless `clockMoves` is off), so time-based income needs
// no real waiting; a fixture that wants the client on it too sets it as the
// account's clock.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include <unistd.h>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "engine/res/Preferences.h"
#include "server/Clock.h"
#include "server/GameServer.h"
#include "server/TableLoader.h"
#include "tests/lobby/shell/LobbyFixture.h"

namespace lobbytest {

class LoopbackServerFixture : public LobbyFixture {
protected:
    static constexpr std::int64_t kStartMs = 1704276000000;  // a Wednesday, 10:00 UTC
    static constexpr float kFrame = 0.02f;                   // whole milliseconds of the shared clock
    static constexpr std::int64_t kFrameMs = 20;

    // `folderName` keeps the temporary folders of the suites apart.
    explicit LoopbackServerFixture(std::string folderName) : folderName_(std::move(folderName)) {}

    void SetUp() override {
        LobbyFixture::SetUp();
        engine::Preferences::instance().useMemory();
        folder = std::filesystem::temp_directory_path() /
                 (folderName_ + "-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        game::ServerSettings settings;
        settings.port = 0;
        settings.database = folder / "game.db";
        settings.seed = 7;
        server = std::make_unique<game::GameServer>(
            settings, game::loadServerTables(std::filesystem::path(GAME_BINARY_DIR) / "assets/Tabs"), clock);
        const int port = server->bind();
        serving = std::thread([this] { server->serve(); });
        game::HttpServerManager::Instance().SetBaseUrl("http://127.0.0.1:" + std::to_string(port));
        game::HttpServerManager::Instance().SetUid("");
        game::AccountManager::Instance().Lock = false;
    }
    void TearDown() override {
        // Replies still out land on nothing once the scene is gone.
        RunUntil([] { return game::HttpServerManager::Instance().InFlight() == 0; }, 5);
        LobbyFixture::TearDown();
        game::AccountManager::Instance().SetNowMillis(nullptr);
        server->stop();
        serving.join();
        std::filesystem::remove_all(folder);
    }

    // The client reads the time off the server's clock.
    void ShareClock() {
        game::AccountManager::Instance().SetNowMillis([clock = clock] { return clock->nowMs(); });
    }

    // Frames until done() or `seconds` of game time; the shared clock moves with them.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += kFrame) {
            if (clockMoves) clock->advance(kFrameMs);
            runner.loop().runFrame(kFrame);
            if (game::HttpServerManager::Instance().InFlight() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool Complete(const std::function<void(game::AccountManager::Callback)>& operation) {
        bool done = false;
        operation([&done] { done = true; });
        return RunUntil([&done] { return done; }, 30);
    }

    // False: the frames leave the shared clock alone (exact elapsed times).
    bool clockMoves = true;
    std::shared_ptr<game::ManualClock> clock = std::make_shared<game::ManualClock>(kStartMs);
    std::filesystem::path folder;
    std::unique_ptr<game::GameServer> server;
    std::thread serving;

private:
    std::string folderName_;
};

}  // namespace lobbytest
