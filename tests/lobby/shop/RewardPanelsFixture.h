#pragma once
// The lobby scene on the game's own data set, logged in to a reference
// server running in this process on a loopback port with a clock that moves
// only when told, and a fresh database per test.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "core/state/PlayerData.h"
#include "engine/res/Preferences.h"
#include "server/Clock.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/TableLoader.h"
#include "tests/engine/net/support/ScriptedHttpServer.h"
#include "tests/lobby/shell/LobbyFixture.h"

namespace shoptest {

// Wednesday 2024-01-03 10:00 UTC; the server keeps UTC as local time.
inline constexpr std::int64_t kStartMs = 1704276000000;
inline constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

class RewardPanelsFixture : public lobbytest::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        engine::Preferences::instance().useMemory();
        // Chapter 1 reached, so idle income shows its rates.
        game::PlayerData::AllLevelMap.assign(1, game::ItemData{{"0", "0", "0"}});
        game::PlayerData::LockLevelCount = 1;
        // A returning player: the first hero has been picked.
        game::PlayerData::NoviceGuide["guide_1st5pick1"] = 1;
        ForgetRecords();
        folder = std::filesystem::temp_directory_path() / ("shop-panels-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        game::ServerSettings settings;
        settings.port = 0;
        settings.database = folder / "game.db";
        settings.threads = 2;
        static const game::ServerTables tables =
            game::loadServerTables(std::filesystem::path(GAME_BINARY_DIR) / "assets/Tabs");
        server = std::make_unique<game::GameServer>(settings, tables, clock);
        const int port = server->bind();
        thread = std::thread([this] { server->serve(); });
        game::HttpServerManager::Instance().SetUid("");
        game::HttpServerManager::Instance().SetBaseUrl("http://127.0.0.1:" + std::to_string(port));
        bool in = false;
        Account().Init([&] { in = true; });
        ASSERT_TRUE(Pump([&] { return in; })) << "no login reply";
    }
    void TearDown() override {
        ForgetRecords();
        server->stop();
        thread.join();
        server.reset();
        std::filesystem::remove_all(folder);
        LobbyFixture::TearDown();
    }

    static game::AccountManager& Account() { return game::AccountManager::Instance(); }
    static void ForgetRecords() {
        Account().SignInData.reset();
        Account().ReceiveSignInData.reset();
        Account().ReceiveCumulativeSignInData.reset();
        Account().GrowthFundData.reset();
        Account().GrowthFundAwardData.reset();
        Account().MailData.reset();
        Account().Lock = false;
    }

    // Frames until done() holds; replies need a little real time too.
    bool Pump(const std::function<bool()>& done) {
        return nettest::pumpUntil([this] { ui.step(); }, done);
    }
    bool Idle() {
        return Pump([] { return game::HttpServerManager::Instance().InFlight() == 0 && !Account().Lock; });
    }
    // Runs an account operation and waits for its reply.
    template <class Call>
    bool Fetch(Call call) {
        bool done = false;
        call([&] { done = true; });
        return Pump([&] { return done; });
    }
    // Stands in for earlier play: the account's stored level on the server.
    void SetServerLevel(int level) const {
        game::Database db(folder / "game.db");
        db.prepare("UPDATE accounts SET lv = ?1 WHERE id = ?2").with(level, Account().GetUid()).run();
    }
    // The lobby as a new start would build it.
    void Reopen() {
        OpenLobby();
        ui.advance(0.5f);
        EXPECT_TRUE(Idle()) << "the lobby's own requests did not finish";
    }
    void Capture(const std::string& name) {
        std::filesystem::create_directories("/tmp/captures");
        EXPECT_TRUE(ui.capture("/tmp/captures/signin-" + name + ".png"));
    }

    std::filesystem::path folder;
    std::shared_ptr<game::ManualClock> clock = std::make_shared<game::ManualClock>(kStartMs);
    std::unique_ptr<game::GameServer> server;
    std::thread thread;
};

}  // namespace shoptest
