// The top bar and the purchase dialog against the reference server on a
// loopback port. The server's clock and the client's are one manual clock
// that moves with the frames, so energy periods pass without real waiting.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/state/PlayerData.h"
#include "engine/res/Preferences.h"
#include "lobby/shell/BuyTipPanel.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shell/TopInfo.h"
#include "server/Clock.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/TableLoader.h"
#include "tests/lobby/shell/LobbyFixture.h"

namespace {

using game::AccountManager;
using game::PlayerData;

constexpr std::int64_t kStartMs = 1704276000000;  // a Wednesday, 10:00 UTC
constexpr float kFrame = 0.02f;                   // whole milliseconds of the shared clock
constexpr std::int64_t kFrameMs = 20;

constexpr const char* kBody = "Canvas/BuyTipPanel/Body/";
constexpr const char* kCountDown = "Canvas/TopInfo/text_countDown";
constexpr const char* kEnergy = "Canvas/TopInfo/Energy/text_energy";

// What the test sets in the account's row before the client logs in.
struct AccountRow {
    int gold = 0;
    int diamond = 0;
    int exp = 0;
    int energy = 30;
    std::int64_t energyTimerAgoMs = -1;  // below 0: no timer
};

class BarsServerTest : public lobbytest::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        engine::Preferences::instance().useMemory();
        folder = std::filesystem::temp_directory_path() / ("bars-server-" + std::to_string(::getpid()));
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
        AccountManager& account = AccountManager::Instance();
        account.SetNowMillis([clock = clock] { return clock->nowMs(); });
        account.Lock = false;
        account.RecoverEnergyData.reset();
        account.PurchaseEnergyData.reset();
        account.BuyGoldData.reset();
    }
    void TearDown() override {
        // Replies still out land on nothing once the scene is gone.
        RunUntil([] { return game::HttpServerManager::Instance().InFlight() == 0; }, 5);
        LobbyFixture::TearDown();
        AccountManager::Instance().SetNowMillis(nullptr);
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
    bool Complete(const std::function<void(AccountManager::Callback)>& operation) {
        bool done = false;
        operation([&done] { done = true; });
        return RunUntil([&done] { return done; }, 30);
    }

    // A new account with the given row, logged in, and the lobby opened on it.
    void OpenLobbyAs(const AccountRow& row) {
        AccountManager& account = AccountManager::Instance();
        ASSERT_TRUE(Complete([&](auto done) { account.Init(done); }));
        {
            game::Database db(folder / "game.db");
            db.prepare(
                  "UPDATE accounts SET gold = ?, diamond = ?, exp = ?, energy = ?, energy_timer = ? WHERE id "
                  "= ?")
                .with(std::int64_t{row.gold}, std::int64_t{row.diamond}, std::int64_t{row.exp},
                      std::int64_t{row.energy},
                      row.energyTimerAgoMs < 0 ? std::int64_t{0} : clock->nowMs() - row.energyTimerAgoMs,
                      account.GetUid())
                .run();
        }
        ASSERT_TRUE(Complete([&](auto done) { account.Init(done); }));
        ASSERT_TRUE(Complete([&](auto done) { account.GetStoreData(done); }));
        Player().InitPlayerData(*account.LoginData, *account.StoreData);
        OpenLobby();
    }
    // The account's numbers as the server now holds them.
    const game::Wallet& ServerWallet() {
        AccountManager& account = AccountManager::Instance();
        EXPECT_TRUE(Complete([&](auto done) { account.Init(done); }));
        return account.LoginData->body.wallet;
    }
    static int Seconds(const std::string& mmss) {
        return std::stoi(mmss.substr(0, 2)) * 60 + std::stoi(mmss.substr(3, 2));
    }

    std::shared_ptr<game::ManualClock> clock = std::make_shared<game::ManualClock>(kStartMs);
    std::filesystem::path folder;
    std::unique_ptr<game::GameServer> server;
    std::thread serving;
};

TEST_F(BarsServerTest, EnergyComesBackOnTheServersTimerAndTheCountdownFollowsIt) {
    OpenLobbyAs({.energy = 25, .energyTimerAgoMs = 100'000});
    EXPECT_EQ(ui.text(kEnergy), "25/30");
    // The recovery a second in finds the period 101 s along: the countdown shows what is left.
    ASSERT_TRUE(RunUntil([this] { return ui.isShown(kCountDown) && !ui.text(kCountDown).empty(); }, 5));
    const int left = Seconds(ui.text(kCountDown));
    EXPECT_NEAR(left, 360 - 102, 2) << ui.text(kCountDown);
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(ui.capture("/tmp/captures/bars-lobby.png"));
    // Each second of the countdown ends a frame late at most.
    ASSERT_TRUE(RunUntil([] { return PlayerData::Energy == 26; }, static_cast<float>(left) * 1.05f + 5));
    EXPECT_EQ(ui.text(kEnergy), "26/30");
    // The next period counts from its start on the server, which the late
    // countdown reached a few seconds after it began.
    ASSERT_TRUE(RunUntil([this] { return ui.isShown(kCountDown) && !ui.text(kCountDown).empty(); }, 5));
    EXPECT_NEAR(Seconds(ui.text(kCountDown)), 354, 5) << ui.text(kCountDown);
    EXPECT_EQ(ServerWallet().curEnergy, 26);
}

TEST_F(BarsServerTest, AFullTankShowsNoCountdown) {
    OpenLobbyAs({.energy = 30});
    RunUntil([] { return false; }, 4);
    EXPECT_FALSE(ui.isShown(kCountDown));
    EXPECT_EQ(ui.text(kEnergy), "30/30");
}

TEST_F(BarsServerTest, EnergyBoughtWithGemsTakesOneRequestHoweverOftenBuyIsPressed) {
    OpenLobbyAs({.diamond = 120, .energy = 10});
    RunUntil([] { return false; }, 1.2f);  // past the bar's first recovery
    ASSERT_TRUE(RunUntil([] { return !AccountManager::Instance().Lock; }, 3));
    ASSERT_TRUE(ui.press("Canvas/TopInfo/Energy/btn_addEnergy"));
    ASSERT_TRUE(RunUntil([this] { return ui.isShown("Canvas/BuyTipPanel"); }, 5));
    RunUntil([] { return false; }, 0.5f);
    const std::string chances = ui.text(std::string(kBody) + "energy/gemRow/chance");
    EXPECT_GT(std::stoi(chances), 0);
    EXPECT_EQ(ui.color(std::string(kBody) + "energy/gemRow/chance"), (engine::Color{0, 1, 0, 1}));
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(ui.capture("/tmp/captures/bars-buy-energy.png"));

    ASSERT_TRUE(ui.press(std::string(kBody) + "energy/gemRow/btn_Buy"));
    ASSERT_TRUE(ui.press(std::string(kBody) + "energy/gemRow/btn_Buy"));  // while the first is out
    ASSERT_TRUE(RunUntil([this] { return !ui.isShown("Canvas/BuyTipPanel"); }, 5));
    EXPECT_EQ(PlayerData::Gem, 120 - 50);
    const int gain = std::stoi(game::static_config_value::Find("12")->Value);
    EXPECT_EQ(PlayerData::Energy, 10 + gain);
    EXPECT_EQ(game::BuyTipPanel::Instance()->buyEnergyChance, std::stoi(chances) - 1);
    RunUntil([] { return false; }, 1.5f);  // the energy flies to the bar, which then shows it
    EXPECT_EQ(ui.text(kEnergy), std::to_string(10 + gain) + "/30");
    const game::Wallet& wallet = ServerWallet();
    EXPECT_EQ(wallet.curDiamond, 70) << "one purchase reached the server";
    EXPECT_EQ(wallet.curEnergy, 10 + gain);
}

TEST_F(BarsServerTest, AGoldPackIsPaidWithGemsAndTheWalletTakesTheServersGold) {
    OpenLobbyAs({.diamond = 30});
    const int coins = PlayerData::Coin;
    game::BuyTipPanel::Instance()->OpenPanel(game::BuyTipPanel::kGoldPack, 1);
    RunUntil([] { return false; }, 0.5f);
    const std::string shown = ui.text(std::string(kBody) + "rewardValue");
    ASSERT_TRUE(ui.press(std::string(kBody) + "button_buy"));
    EXPECT_FALSE(ui.isShown("Canvas/BuyTipPanel"));
    EXPECT_TRUE(ui.isShown("Canvas/RewardOnLobbyPanel")) << "the pack's gold shows at once";
    EXPECT_EQ(PlayerData::Gem, 30) << "the price comes off with the reply";
    ASSERT_TRUE(RunUntil([] { return AccountManager::Instance().BuyGoldData.has_value(); }, 5));
    EXPECT_EQ(PlayerData::Gem, 0);
    EXPECT_EQ(PlayerData::Coin, coins + AccountManager::Instance().BuyGoldData->body.reward.gold);
    EXPECT_EQ(PlayerData::GetValueShowText(PlayerData::Coin - coins), shown);
    const game::Wallet& wallet = ServerWallet();
    EXPECT_EQ(wallet.curDiamond, 0);
    EXPECT_EQ(wallet.curGold, PlayerData::Coin);
}

TEST_F(BarsServerTest, ExperienceOfTwoLevelsAndAHalfClaimsTwoLevelRewardsOneAfterTheOther) {
    const auto need = [](int level) { return game::static_account_level::Find(level)->AccountExp; };
    OpenLobbyAs({.exp = need(1) + need(2) + need(3) / 2});
    ASSERT_EQ(PlayerData::PlayerLevel, 1);
    // What a fight's reward does on its way home: the bar moves to the new experience.
    Lobby().TopInfos->RefreshTextInfo();
    // The level-up popup holds the lobby (and the bar) until it is closed.
    ASSERT_TRUE(RunUntil(
        [this] {
            if (PlayerData::PlayerLevel == 3 && !AccountManager::Instance().Lock) return true;
            if (PlayerData::PlayerLevel < 3 && ui.isShown("Canvas/LevelUpPanel"))
                ui.press("Canvas/LevelUpPanel/Body/btn_Close");
            return false;
        },
        5));
    RunUntil([] { return false; }, 1);
    EXPECT_TRUE(ui.isShown("Canvas/LevelUpPanel"));
    ui.press("Canvas/LevelUpPanel/Body/btn_Close");
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(PlayerData::curExp, need(3) / 2);
    EXPECT_NEAR(ui.fill("Canvas/TopInfo/image_xpBar1"), 0.5f, 0.01f);
    EXPECT_EQ(ui.text("Canvas/TopInfo/text_level"), "3");
    const game::Wallet& wallet = ServerWallet();
    EXPECT_EQ(AccountManager::Instance().LoginData->body.gameData.lv, 3) << "both level rewards were claimed";
    EXPECT_EQ(wallet.curGold, PlayerData::Coin);
    EXPECT_EQ(wallet.curDiamond, PlayerData::Gem);
}

TEST_F(BarsServerTest, ADailyGoodIsBoughtOnceForItsPriceAndItsRewardIsShown) {
    OpenLobbyAs({.gold = 50000, .diamond = 500});
    const game::static_product_data* product = nullptr;
    for (const game::DailyGoods& good : AccountManager::Instance().StoreData->body.store.dailyGoods) {
        const auto* row =
            game::static_product_data::Find(game::TabGet::Get_static_product_data_ORDERID(good.productId));
        if (row && good.currencyPay > 0 && (row->CostId == 2 || row->CostId == 3) && !product) product = row;
    }
    ASSERT_NE(product, nullptr) << "no good on offer for a price today";
    const bool inCoins = product->CostId == 3;
    // The shop cell's preview of what the good gives.
    game::Reward preview;
    for (const int key : game::TabGet::Get_static_reward_data_ORDERIDs(product->Reward)) {
        const auto* row = game::static_reward_data::Find(key);
        game::Backpack entry;
        entry.type = 4;  // shown as the icon of the item key the row names
        entry.itemId = row->ItemId;
        entry.amount = row->ItemMinNum;
        preview.backpack.push_back(entry);
    }
    game::BuyTipPanel::Instance()->OpenPanel(game::BuyTipPanel::kProduct, preview, product->OrderId);
    RunUntil([] { return false; }, 0.5f);
    EXPECT_EQ(ui.text(std::string(kBody) + "button_buy/Value"), std::to_string(product->CostNum));
    EXPECT_GE(ui.find(std::string(kBody) + "itemTrans").transform().childCount(), 1);
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(ui.capture("/tmp/captures/bars-product.png"));

    const int coins = PlayerData::Coin;
    const int gems = PlayerData::Gem;
    ASSERT_TRUE(ui.press(std::string(kBody) + "button_buy"));
    ui.press(std::string(kBody) + "button_buy");  // a second tap while the first is out
    EXPECT_TRUE(ui.isShown("Canvas/BuyTipPanel")) << "open until the reply";
    ASSERT_TRUE(RunUntil([this] { return ui.isShown("Canvas/RewardOnLobbyPanel"); }, 5));
    EXPECT_FALSE(ui.isShown("Canvas/BuyTipPanel"));
    RunUntil([] { return false; }, 1);  // a second purchase would have come back by now
    const game::Reward& got = AccountManager::Instance().BuyRandomItemData->body.reward;
    EXPECT_EQ(PlayerData::Coin, coins + got.gold - (inCoins ? product->CostNum : 0));
    EXPECT_EQ(PlayerData::Gem, gems + got.diamond - (inCoins ? 0 : product->CostNum));
    const game::Wallet& wallet = ServerWallet();
    EXPECT_EQ(wallet.curGold, PlayerData::Coin) << "one purchase reached the server";
    EXPECT_EQ(wallet.curDiamond, PlayerData::Gem);
}

}  // namespace
