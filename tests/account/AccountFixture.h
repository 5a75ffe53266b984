/*
 * Drives an AccountManager and a real HTTP client against a scripted server in the same process,
 * with clock and device id fixed by injected lambdas. Player state, preferences and the lobby
 * instance are process-wide, so the constructor resets them before it builds the manager and the
 * destructor detaches them again. A test scripts an answer with Reply(), starts an operation and
 * pumps http.Poll() through RunUntil(), RunUntilIdle() or Complete() until the outcome is there.
 */
#pragma once
// An account manager talking to a scripted server on a loopback port, with a
// fresh player state, a recording dialog and a fake lobby.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/AccountManager.h"
#include "core/state/GameData.h"
#include "core/state/GlabolData.h"
#include "engine/res/Preferences.h"
#include "tests/account/LobbyFakes.h"
#include "tests/account/RecordingDialog.h"
#include "tests/engine/net/support/ScriptedHttpServer.h"

namespace game {

// Members are public so that tables of cases can reach them.
class AccountFixture : public ::testing::Test {
public:
    static constexpr std::int64_t kNow = 1700000000123;

    AccountFixture() {
        PlayerData::ResetStatics();
        GlabolData::WeaponSkillList.clear();
        engine::Preferences::instance().useMemory();
        GameData::PlayerData = std::make_unique<PlayerData>();
        lobby = std::make_unique<FakeLobby>();
        ILobbyUIController::SetInstance(lobby.get());
        http.SetBaseUrl(server.baseUrl());
        http.SetServerErrorDialog(dialog);
        AccountServices services;
        services.http = &http;
        services.deviceUid = [] { return std::string("dev42"); };
        services.nowMillis = [] { return kNow; };
        account = std::make_unique<AccountManager>(services);
    }
    ~AccountFixture() override {
        // This body runs before the members are destroyed, so the global pointer is cleared while
        // the lobby still exists.
        ILobbyUIController::SetInstance(nullptr);
        GameData::PlayerData.reset();
        engine::Preferences::instance().useMemory();
    }

    // Polls on the calling thread; tests assert the result, since a condition not met within `max`
    // has to fail them.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds max = std::chrono::seconds(5)) {
        return nettest::pumpUntil([this] { http.Poll(); }, done, max);
    }
    bool RunUntilIdle() {
        return RunUntil([this] { return http.InFlight() == 0; });
    }
    // Runs an operation to its completion callback.
    bool Complete(const std::function<void(AccountManager::Callback)>& operation) {
        bool done = false;
        operation([&done] { done = true; });
        return RunUntil([&done] { return done; });
    }
    void Reply(const std::string& path, const std::string& body, int status = 200) {
        server.reply(path, {status, body});
    }
    PlayerData& Player() { return *GameData::PlayerData; }

    // Members are destroyed in reverse order: the manager goes before the HTTP client whose
    // address it holds, and the client before the server.
    nettest::ScriptedHttpServer server;
    HttpServerManager http;
    std::shared_ptr<RecordingDialog> dialog = std::make_shared<RecordingDialog>();
    engine::Preferences& prefs = engine::Preferences::instance();
    std::unique_ptr<FakeLobby> lobby;
    std::unique_ptr<AccountManager> account;
};

}  // namespace game
