#pragma once
// The lobby against the reference server, run in the test on a loopback port.
// The server's clock and the client's are one manual clock: the frames move it,
// and a test can jump it by hours, so time-based income needs no real waiting.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "engine/res/Preferences.h"
#include "lobby/shell/GuideManager.h"
#include "server/Clock.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/TableLoader.h"
#include "tests/lobby/shell/LobbyFixture.h"

namespace lobbytest {

class ServerLobbyFixture : public LobbyFixture {
protected:
    static constexpr std::int64_t kStartMs = 1704276000000;  // a Wednesday, 10:00 UTC
    static constexpr float kFrame = 0.02f;
    static constexpr std::int64_t kFrameMs = 20;
    static constexpr float kUncoverSeconds = 1.5f;

    void SetUp() override {
        LobbyFixture::SetUp();
        engine::Preferences::instance().useMemory();
        folder = std::filesystem::temp_directory_path() /
                 ("lobby-server-" + std::to_string(::getpid()) + "-" +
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
        game::AccountManager& account = game::AccountManager::Instance();
        account.SetNowMillis([clock = clock] { return clock->nowMs(); });
        account.Lock = false;
        account.PatrolData.reset();
        account.ReceivePatrolData.reset();
        account.ReceiveQuickPatrolData.reset();
        account.TaskData.reset();
    }
    void TearDown() override {
        RunUntil([] { return game::HttpServerManager::Instance().InFlight() == 0; }, 5);
        LobbyFixture::TearDown();
        game::AccountManager::Instance().SetNowMillis(nullptr);
        server->stop();
        serving.join();
        std::filesystem::remove_all(folder);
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
    // Frames until no request is out.
    bool Settle() {
        return RunUntil(
            [] {
                return game::HttpServerManager::Instance().InFlight() == 0 &&
                       !game::AccountManager::Instance().Lock;
            },
            30);
    }

    // A new account, `sql` run on its row ("UPDATE accounts SET ... WHERE id = ?"
    // with the id bound last; empty for none), logged in, and the lobby opened.
    // `guides` are the tutorial flags set before the lobby opens (by default the
    // first hero pick is taken, so it does not cover the lobby).
    void OpenLobbyAs(const std::string& sql = {},
                     const std::map<std::string, int>& guides = {{"guide_1st5pick1", 1}}) {
        game::AccountManager& account = game::AccountManager::Instance();
        ASSERT_TRUE(Complete([&](auto done) { account.Init(done); }));
        if (!sql.empty()) {
            game::Database db(folder / "game.db");
            db.prepare(sql).with(account.GetUid()).run();
        }
        ASSERT_TRUE(Complete([&](auto done) { account.Init(done); }));
        ASSERT_TRUE(Complete([&](auto done) { account.GetStoreData(done); }));
        Player().InitPlayerData(*account.LoginData, *account.StoreData);
        for (const auto& [name, flag] : guides) game::PlayerData::NoviceGuide[name] = flag;
        game::GuideManager::Create();
        OpenLobby();
        Settle();
        // The scene-change overlay uncovers the lobby.
        RunUntil([] { return false; }, kUncoverSeconds);
    }
    const game::Wallet& ServerWallet() {
        game::AccountManager& account = game::AccountManager::Instance();
        EXPECT_TRUE(Complete([&](auto done) { account.Init(done); }));
        return account.LoginData->body.wallet;
    }

    // False: the frames leave the shared clock alone (exact elapsed times).
    bool clockMoves = true;
    std::shared_ptr<game::ManualClock> clock = std::make_shared<game::ManualClock>(kStartMs);
    std::filesystem::path folder;
    std::unique_ptr<game::GameServer> server;
    std::thread serving;
};

}  // namespace lobbytest
