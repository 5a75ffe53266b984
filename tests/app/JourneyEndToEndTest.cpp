// A new player's whole journey through the real scenes against the reference
// server on a loopback port: start-up into the first fight, the fight won,
// the victory screen, the lobby with the rewards landed once and chapter 2
// open, chapter 2 started (a double tap spends once), then a new start as a
// returning player who lands in the lobby with everything kept.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <thread>
#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/GameScenes.h"
#include "battle/services/PickUpData.h"
#include "battle/sim/SpriteSheetDrawing.h"
#include "battle/ui/GameGuidePanel.h"
#include "battle/ui/UIManager.h"
#include "core/data/BattleTables.h"
#include "core/data/TabManager.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/res/Preferences.h"
#include "engine/res/Resources.h"
#include "engine/res/Settings.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/SdkDispatcher.h"
#include "engine/testing/UiDriver.h"
#include "engine/time/Time.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LoadingInterludePanel.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shell/ScrollView.h"
#include "tests/account/startup/support/GameServerProcess.h"
#include "tests/account/startup/support/StartupRun.h"
#include "tests/battle/runner/FightRunner.h"

namespace {

using engine::SceneManager;
using game::PlayerData;
using namespace std::chrono_literals;

constexpr const char* kTipText = "Canvas/GameGuidePanel/transTip/textTip";
constexpr const char* kTipMask = "Canvas/GameGuidePanel/btnMask";
constexpr const char* kTipHint = "Canvas/TapToGuidePanel/btnClose";
constexpr float kFightTimeScale = 5;
constexpr int kSturdyHp = 1'000'000'000;  // the journey is about what the fight leads to, not survival
constexpr int kMaxFightFrames = 60'000;
constexpr int kBosses = 3;
constexpr const char* kStart = "Canvas/LobbyView/Btn_StartGame";
constexpr const char* kWin = "Canvas/GameWinPanel/";
constexpr const char* kHeroPick = "Canvas/OpenOneOfFivePanel";
constexpr const char* kLevelUp = "Canvas/LevelUpPanel";
constexpr const char* kFirstBox = "Canvas/LobbyView/BarTra/MoveBar/Box1/Btn_rewardBox1";
constexpr const char* kBoxPopup = "Canvas/OpenBoxPanel";
constexpr const char* kSignInDay1 = "Canvas/DailyRewardPanel/Body/DayRewardItem1/btn_click";
constexpr const char* kBuyEnergy = "Canvas/BuyTipPanel/Body/energy/gemRow/btn_Buy";
constexpr engine::Vec2 kBesideThePopup{40, 960};  // screen pixels, left of a popup's body

std::string TabPath(const std::string& name) {
    return "Canvas/DownBtns/Tabs/" + name + "Bg/" + name;
}

// The popups of the lobby: after a round trip from a fight none may be left open.
const std::vector<std::string> kPopups = {
    "Canvas/BuyTipPanel",   "Canvas/RewardOnLobbyPanel", "Canvas/OpenBoxPanel",     "Canvas/ChapterPanel",
    "Canvas/LevelUpPanel",  "Canvas/UnLockTipPanel",     "Canvas/SettingPanel",     "Canvas/ChallengePanel",
    "Canvas/TipRwardFrame", "Canvas/TipItemFrame",       "Canvas/DailyRewardPanel", "Canvas/MailPanel"};

// What the account holds, as the client sees it.
struct Account {
    int coins = 0;
    int gems = 0;
    int energy = 0;
    int level = 0;
    int openChapters = 0;
    std::vector<std::string> firstBoxes;

    static Account Now() {
        Account a{PlayerData::Coin,           PlayerData::Gem,
                  PlayerData::Energy,         PlayerData::PlayerLevel,
                  PlayerData::LockLevelCount, {}};
        if (!PlayerData::AllLevelMap.empty()) a.firstBoxes = PlayerData::AllLevelMap[0].box;
        return a;
    }
    bool operator==(const Account&) const = default;
};

class JourneyEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(startuptest::GameServerProcess::Program()))
            << "build the reference server first";
        folder = std::filesystem::temp_directory_path() / ("journey-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Resources::setRoot(std::filesystem::path(GAME_BINARY_DIR) / "assets");
        engine::Preferences::instance().useMemory();  // one device for the whole journey
        app::GameScene::AttachSimulation(runner.loop());
        driver.frameRenderer().addWorldLayer(&game::SpriteSheetDrawing::AddTo);
        ASSERT_TRUE(server.Start(folder / "game.db")) << server.Error();
        NewProcess();
    }
    void TearDown() override {
        engine::Application::reset();
        server.Stop();
        std::filesystem::remove_all(folder);
    }

    // A fresh start of the game: no scenes, tables or player state; the saved preferences and the server
    // stay.
    void NewProcess() {
        engine::Application::reset();
        engine::Settings::instance().clear();
        engine::SdkDispatcher::instance().clear();
        engine::AdMediation::instance().reset();
        game::TabManager::Reset();
        PlayerData::ResetStatics();
        game::GlabolData::ResetStatics();
        game::AccountManager::Instance()
            .LevelClearingData.reset();  // the last fight's reply went with the process
        game::HttpServerManager::Instance().SetUid("");
        game::HttpServerManager::Instance().SetBaseUrl(server.BaseUrl());
        ASSERT_TRUE(app::GameScenes::Register());
    }

    startuptest::StartupTrace Run(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
        return startuptest::RunStartup(runner, driver, done, kFrame, limit);
    }
    bool RunUntilScene(std::string_view scene, std::chrono::milliseconds limit = 20s) {
        Run([scene] { return SceneManager::activeScene().name() == scene; }, limit);
        return SceneManager::activeScene().name() == scene;
    }

    // The first fight: its tips walk the new player in, then the fight runner's finger plays it to a win.
    void PlayFirstFight() {
        driver.step();
        ASSERT_NE(game::UIManager::Instance(), nullptr) << "the battle scene holds the HUD";
        EXPECT_EQ(driver.text(kTipText), game::LobbyText::Get(game::GameGuidePanel::kWelcomeTip));
        driver.advance(game::LoadingInterludePanel::kOpeningHoldSeconds +
                       game::LoadingInterludePanel::kUncoverSeconds + 0.1f);
        ASSERT_TRUE(driver.tap(kTipMask));
        EXPECT_EQ(driver.text(kTipText), game::LobbyText::Get(game::GameGuidePanel::kMoveTip));
        ASSERT_TRUE(driver.tap(kTipHint));
        game::runner::FightRunner fight(runner, driver);
        for (int frame = 0; frame < kMaxFightFrames && !fight.Ended(); ++frame) {
            fight.Step();
            if (game::HttpServerManager::Instance().InFlight() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const game::runner::FightResult result = fight.Result();
        ASSERT_EQ(result.outcome, game::UIManager::Outcome::Won)
            << "clock " << result.passTime << " s, bosses " << result.bossesKilled;
        EXPECT_EQ(result.bossesKilled, kBosses);
        EXPECT_TRUE(game::GuideManager::IsDone(game::UIManager::kControlGuide));
        std::filesystem::create_directories("/tmp/captures");
        EXPECT_TRUE(driver.capture("/tmp/captures/journey-first-fight-won.png"));
        // The report is stored, then the victory screen opens.
        Run([] { return game::AccountManager::Instance().LevelClearingData.has_value(); }, 5s);
        ASSERT_TRUE(game::AccountManager::Instance().LevelClearingData);
    }

    void ExpectNoPopupOpen() {
        for (const std::string& popup : kPopups) {
            SCOPED_TRACE(popup);
            EXPECT_FALSE(driver.tryFind(popup) && driver.isShown(popup));
        }
    }

    // Every tab the account has opened switches its view and back by a tap through the real raycast.
    void ExpectTabsTakeTaps() {
        for (const char* tab : {"equipBtn", "battleBtn"}) {
            SCOPED_TRACE(tab);
            EXPECT_TRUE(driver.tap(TabPath(tab))) << driver.dump("Canvas/DownBtns");
            driver.advance(0.5f);
        }
        EXPECT_TRUE(driver.isShown("Canvas/LobbyView"));
    }

    static constexpr float kFrame = 0.3f;

    std::filesystem::path folder;
    startuptest::GameServerProcess server;
    engine::HeadlessRunner runner;
    engine::UiDriver driver{runner};
};

TEST_F(JourneyEndToEndTest, ANewPlayerWinsTheFirstFightGrowsInTheLobbyAndComesBackToEverythingKept) {
    // Start-up as a new player goes straight into chapter 1. The fights run fast, with a sturdy hero.
    const startuptest::StartupTrace login =
        Run([] { return SceneManager::activeScene().name() == "Loading"; });
    EXPECT_EQ(login.scenes, (std::vector<std::string>{"Login", "Loading"}));
    game::GlabolData::GameTimeScale = kFightTimeScale;
    PlayerData::HP = kSturdyHp;
    const startuptest::StartupTrace first = Run([] { return SceneManager::activeScene().name() == "Game"; });
    ASSERT_EQ(first.scenes, (std::vector<std::string>{"Loading", "Game"}));
    EXPECT_EQ(game::GlabolData::CurMapID, 1);
    const int energyAfterStart = PlayerData::Energy;

    // The first fight, won, and its victory screen.
    ASSERT_NO_FATAL_FAILURE(PlayFirstFight());
    const game::Reward reward = game::AccountManager::Instance().LevelClearingData->body.reward;
    ASSERT_GT(reward.gold, 0);
    const int coinsBefore = PlayerData::Coin;
    driver.advance(8.0f);
    EXPECT_EQ(driver.text(std::string(kWin) + "winPanel/ScoreBG/coinValue"),
              std::to_string(game::PickUpData::gold));
    ASSERT_TRUE(driver.tap(std::string(kWin) + "winPanel/getBtn"));
    driver.advance(3.0f);
    driver.tap(std::string(kWin) + "getRewardPanel/okBtn");  // the fight's scene goes with the tap
    ASSERT_TRUE(RunUntilScene("Lobby", 10s));
    driver.advance(6.0f);  // the new chapter comes into view and its routine ends

    // The lobby: the rewards landed once, chapter 2 is open and selected.
    const auto& levelUp = game::AccountManager::Instance().LevelUpRewardData;
    EXPECT_EQ(PlayerData::Coin, coinsBefore + reward.gold + (levelUp ? levelUp->body.reward.gold : 0));
    EXPECT_EQ(PlayerData::LockLevelCount, 2);
    EXPECT_EQ(PlayerData::NowSelectLevel, 2);
    EXPECT_EQ(PlayerData::Energy, energyAfterStart + (levelUp ? levelUp->body.reward.energy : 0));

    // The first hero pick opens over the account's level-up; a tap beside each closes it.
    // TODO(journey): take the level's reward and pick a hero once those screens are built.
    for (const char* popup : {kHeroPick, kLevelUp}) {
        SCOPED_TRACE(popup);
        ASSERT_TRUE(driver.isShown(popup)) << driver.dump("Canvas");
        const engine::SceneObject* hit = driver.tapAt(kBesideThePopup);
        EXPECT_TRUE(hit && hit->transform().isChildOf(driver.find(popup).transform()));
        driver.advance(0.5f);
        EXPECT_FALSE(driver.isShown(popup));
    }

    // The round trip from the fight left no popup open and no tab stuck.
    ExpectNoPopupOpen();
    ExpectTabsTakeTaps();

    // Chapter 1's first two boxes, claimed by taps: their gold and gems land once and their popups close.
    game::LobbyUIController::Instance()->LobbyView->scrollView->SelectCell(0);
    driver.advance(1.0f);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        const int coins = PlayerData::Coin;
        const int gems = PlayerData::Gem;
        const std::string box =
            "Canvas/LobbyView/BarTra/MoveBar/Box" + std::to_string(k) + "/Btn_rewardBox" + std::to_string(k);
        ASSERT_TRUE(driver.tap(box)) << driver.dump("Canvas/LobbyView/BarTra");
        Run([k] { return PlayerData::AllLevelMap[0].box[static_cast<std::size_t>(k - 1)] == "2"; }, 5s);
        ASSERT_EQ(PlayerData::AllLevelMap[0].box[static_cast<std::size_t>(k - 1)], "2");
        const game::Reward got = game::AccountManager::Instance().ReceiveLevelAwardData->body.reward;
        EXPECT_GT(got.gold + got.diamond, 0);
        EXPECT_EQ(PlayerData::Coin, coins + got.gold);
        EXPECT_EQ(PlayerData::Gem, gems + got.diamond);
        driver.advance(1.5f);
        EXPECT_TRUE(driver.tap(std::string(kBoxPopup) + "/button_close"));
        driver.advance(1.0f);
        ExpectNoPopupOpen();
    }
    game::LobbyUIController::Instance()->LobbyView->scrollView->SelectCell(1);
    driver.advance(1.0f);

    // Energy bought with gems by a double tap on Buy: one purchase.
    const int gems = PlayerData::Gem;
    const int energyBefore = PlayerData::Energy;
    ASSERT_TRUE(driver.tap("Canvas/TopInfo/Energy/btn_addEnergy"));
    Run([this] { return driver.isShown("Canvas/BuyTipPanel"); }, 5s);
    driver.advance(0.5f);
    ASSERT_TRUE(driver.tap(kBuyEnergy)) << driver.dump("Canvas/BuyTipPanel");
    EXPECT_TRUE(driver.press(kBuyEnergy)) << "a second tap while the first purchase is out";
    Run([this] { return !driver.isShown("Canvas/BuyTipPanel"); }, 5s);
    driver.advance(1.5f);
    EXPECT_LT(PlayerData::Gem, gems);
    EXPECT_EQ(PlayerData::Energy, energyBefore + std::stoi(game::static_config_value::Find("12")->Value));
    ExpectNoPopupOpen();

    // TODO(journey): a crate draw and the upgrade of the item it gives, a talent and a task claim,
    // as the shop, talents and tasks land (a new player owns no equipment before a draw).

    // Chapter 2, started by a double tap that spends the energy once.
    const int cost = game::static_level_info::GetTable(2)->EnergyCost;
    const int energy = PlayerData::Energy;
    ASSERT_GE(energy, cost);
    ASSERT_TRUE(driver.tap(kStart));
    EXPECT_TRUE(driver.press(kStart)) << "a second tap while the start is out";
    ASSERT_TRUE(RunUntilScene("Game", 10s));
    EXPECT_EQ(game::GlabolData::CurMapID, 2);
    EXPECT_EQ(PlayerData::Energy, energy - cost);
    const Account kept = Account::Now();

    // Quit and start again: a returning player lands in the lobby with everything kept.
    NewProcess();
    const startuptest::StartupTrace again = Run([] { return SceneManager::activeScene().name() == "Lobby"; });
    EXPECT_EQ(again.scenes, (std::vector<std::string>{"Login", "Lobby"}));
    driver.advance(1.0f);
    const Account back = Account::Now();
    EXPECT_EQ(back.coins, kept.coins);
    EXPECT_EQ(back.gems, kept.gems);
    EXPECT_EQ(back.level, kept.level);
    EXPECT_EQ(back.openChapters, 2);
    EXPECT_EQ(back.firstBoxes, kept.firstBoxes);
    EXPECT_LE(back.energy - kept.energy, 1) << "spent once; at most one point came back meanwhile";
    EXPECT_GE(back.energy, kept.energy);

    // The hero pick is still to be made, so it opens again.
    ASSERT_TRUE(driver.isShown(kHeroPick));
    driver.tapAt(kBesideThePopup);
    driver.advance(0.5f);
    ExpectNoPopupOpen();

    // The day's sign-in (its button shows from the lobby opened at level 2), claimed by a double tap: its
    // reward lands once, and the server holds it.
    ASSERT_TRUE(driver.tap("Canvas/LobbyView/Btn_Daily")) << driver.dump("Canvas/LobbyView");
    driver.advance(0.5f);
    const int coinsBeforeSignIn = PlayerData::Coin;
    ASSERT_TRUE(driver.tap(kSignInDay1)) << driver.dump("Canvas/DailyRewardPanel");
    EXPECT_TRUE(driver.press(kSignInDay1)) << "a second tap while the claim is out";
    Run(
        [] {
            const auto& signIn = game::AccountManager::Instance().SignInData;
            return signIn && signIn->body.signInToday;
        },
        5s);
    driver.advance(2.0f);
    EXPECT_GT(PlayerData::Coin, coinsBeforeSignIn);
    const int signInGold = PlayerData::Coin - coinsBeforeSignIn;
    EXPECT_TRUE(driver.tap("Canvas/RewardOnLobbyPanel/Btn_close"))
        << "the claim's rewards show over the sign-in";
    driver.advance(0.5f);
    EXPECT_TRUE(driver.tap("Canvas/DailyRewardPanel/Body/Btn_close"));
    driver.advance(0.5f);
    EXPECT_EQ(PlayerData::Coin, coinsBeforeSignIn + signInGold);
    ExpectNoPopupOpen();

    bool fetched = false;
    game::AccountManager::Instance().GetSignInData([&] { fetched = true; });
    Run([&] { return fetched; }, 5s);
    ASSERT_TRUE(fetched);
    EXPECT_TRUE(game::AccountManager::Instance().SignInData->body.signInToday);
}

}  // namespace
