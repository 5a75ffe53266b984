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
#include "tests/lobby/shell/LoopbackServerFixture.h"

namespace shoptest {

inline constexpr int kShopLevel = 2;  // the account level that opens the shop tab

// What the test sets in the account's row before the client logs in.
struct AccountRow {
    int gold = 0;
    int diamond = 0;
    int whiteKey = 0;
    int blackKey = 0;
    int blackGuarantee = 0;
};

class ShopServerFixture : public lobbytest::LoopbackServerFixture {
protected:
    ShopServerFixture() : LoopbackServerFixture("shop") {}

    void SetUp() override {
        // Local time is UTC here, so the day turns where the test says.
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        LoopbackServerFixture::SetUp();
        engine::EventFile::instance().setPath(folder / "events.jsonl");
        engine::AdStandInOptions ads = engine::AdMediation::instance().options();
        ads.loadSeconds = 0;
        engine::AdMediation::instance().setOptions(ads);
        ShareClock();
        game::AccountManager& account = game::AccountManager::Instance();
        account.SupplyData.reset();
        account.BuyGoldData.reset();
        account.BuyRandomItemData.reset();
    }
    void TearDown() override {
        LoopbackServerFixture::TearDown();
        engine::EventFile::instance().setPath(std::nullopt);
    }

    void Frames(float seconds) {
        RunUntil([] { return false; }, seconds);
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
        ASSERT_NO_FATAL_FAILURE(BuildLobby());
    }
    // The lobby scene built (again, as after a battle) on the account as the client holds it.
    void BuildLobby() {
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
};

}  // namespace shoptest
