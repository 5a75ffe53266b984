#pragma once
// The lobby against the reference server on a loopback port, on one manual
// clock shared by client and server, with an account row set before the
// client logs in; analytics events go to a file the test reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "account/services/AdManager.h"
#include "core/state/PlayerData.h"
#include "engine/res/Preferences.h"
#include "engine/res/Settings.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/EventFile.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shop/ShopView.h"
#include "server/Clock.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/TableLoader.h"
#include "tests/lobby/shell/LobbyFixture.h"

namespace shoptest {

inline constexpr std::int64_t kStartMs = 1704276000000;  // a Wednesday, 10:00 UTC
inline constexpr float kFrame = 0.02f;
inline constexpr std::int64_t kFrameMs = 20;
inline constexpr int kShopLevel = 2;  // the account level that opens the shop tab

// What the test sets in the account's row before the client logs in.
struct AccountRow {
    int gold = 0;
    int diamond = 0;
    int whiteKey = 0;
    int blackKey = 0;
    int blackGuarantee = 0;
};

class ShopServerFixture : public lobbytest::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Local time is UTC here, so the day turns where the test says.
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        engine::Preferences::instance().useMemory();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 (std::string("shop-") + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::EventFile::instance().setPath(folder / "events.jsonl");
        engine::AdStandInOptions ads = engine::AdMediation::instance().options();
        ads.loadSeconds = 0;
        engine::AdMediation::instance().setOptions(ads);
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
        account.SupplyData.reset();
        account.BuyGoldData.reset();
        account.BuyRandomItemData.reset();
    }
    void TearDown() override {
        RunUntil([] { return game::HttpServerManager::Instance().InFlight() == 0; }, 5);
        LobbyFixture::TearDown();
        game::AccountManager::Instance().SetNowMillis(nullptr);
        engine::EventFile::instance().setPath(std::nullopt);
        server->stop();
        serving.join();
        std::filesystem::remove_all(folder);
    }

    // Frames until done() or `seconds` of game time; the shared clock moves with them.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += kFrame) {
            clock->advance(kFrameMs);
            runner.loop().runFrame(kFrame);
            if (game::HttpServerManager::Instance().InFlight() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void Frames(float seconds) {
        RunUntil([] { return false; }, seconds);
    }
    bool Complete(const std::function<void(game::AccountManager::Callback)>& operation) {
        bool done = false;
        operation([&done] { done = true; });
        return RunUntil([&done] { return done; }, 30);
    }

    // A new account with the given row, logged in, and the lobby opened on it.
    void OpenLobbyAs(const AccountRow& row) {
        game::AccountManager& account = game::AccountManager::Instance();
        ASSERT_TRUE(Complete([&](auto done) { account.Init(done); }));
        {
            game::Database db(folder / "game.db");
            db.prepare(
                  "UPDATE accounts SET gold = ?, diamond = ?, white_key = ?, black_key = ?, "
                  "black_guarantee = ? WHERE id = ?")
                .with(std::int64_t{row.gold}, std::int64_t{row.diamond}, std::int64_t{row.whiteKey},
                      std::int64_t{row.blackKey}, std::int64_t{row.blackGuarantee}, account.GetUid())
                .run();
        }
        ASSERT_TRUE(Complete([&](auto done) { account.Init(done); }));
        ASSERT_TRUE(Complete([&](auto done) { account.GetStoreData(done); }));
        Player().InitPlayerData(*account.LoginData, *account.StoreData);
        // The tutorials are done: neither the shop's nor the first hero pick come up.
        game::PlayerData::NoviceGuide["guide_shop"] = 1;
        game::PlayerData::NoviceGuide["guide_1st5pick1"] = 1;
        OpenLobby();
        game::AdManager::Instance();
        Frames(1.2f);  // past the bar's first requests; the first video is loaded
        ASSERT_TRUE(RunUntil([] { return !game::AccountManager::Instance().Lock; }, 3));
    }
    // Through the tab bar, as a player opens it.
    void OpenShop() {
        game::PlayerData::PlayerLevel = std::max(game::PlayerData::PlayerLevel, kShopLevel);
        Lobby().DownBtns->RefreshBtn();
        ASSERT_TRUE(ui.press("Canvas/DownBtns/Tabs/shopBtnBg/shopBtn"));
        ASSERT_TRUE(RunUntil([this] { return ui.isShown("Canvas/ShopView"); }, 2));
        Frames(0.2f);
        ASSERT_TRUE(Shop().isFit) << ui.dump("Canvas/ShopView");
    }
    static game::ShopView& Shop() { return *Lobby().ShopView; }
    // The store as the server now holds it.
    const game::Store& ServerStore() {
        game::AccountManager& account = game::AccountManager::Instance();
        EXPECT_TRUE(Complete([&](auto done) { account.GetStoreData(done); }));
        return account.StoreData->body.store;
    }
    const game::Wallet& ServerWallet() {
        game::AccountManager& account = game::AccountManager::Instance();
        EXPECT_TRUE(Complete([&](auto done) { account.Init(done); }));
        return account.LoginData->body.wallet;
    }
    // The parameters of every analytics event of this name, in order.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> found;
        std::ifstream in(folder / "events.jsonl");
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json event = nlohmann::json::parse(line);
            if (event.value("service", "") == "analytics" && event.value("event", "") == name)
                found.push_back(event["params"]);
        }
        return found;
    }
    void Capture(const std::string& name) {
        std::filesystem::create_directories("/tmp/captures");
        EXPECT_TRUE(ui.capture("/tmp/captures/shop-" + name + ".png"));
    }

    std::shared_ptr<game::ManualClock> clock = std::make_shared<game::ManualClock>(kStartMs);
    std::filesystem::path folder;
    std::unique_ptr<game::GameServer> server;
    std::thread serving;
};

}  // namespace shoptest
