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
#include "tests/lobby/shell/LoopbackServerFixture.h"

namespace lobbytest {

class ServerLobbyFixture : public LoopbackServerFixture {
protected:
    static constexpr float kUncoverSeconds = 1.5f;

    ServerLobbyFixture() : LoopbackServerFixture("lobby-server") {}

    void SetUp() override {
        LoopbackServerFixture::SetUp();
        ShareClock();
        game::AccountManager& account = game::AccountManager::Instance();
        account.PatrolData.reset();
        account.ReceivePatrolData.reset();
        account.ReceiveQuickPatrolData.reset();
        account.TaskData.reset();
        // A reply left from the test before would reach this test's lobby.
        account.LevelClearingData.reset();
        account.BuyRandomItemData.reset();
        account.GetTaskAwardData.reset();
        account.GetActiveAwardData.reset();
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
};

}  // namespace lobbytest
