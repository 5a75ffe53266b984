// What happens between a fight and the lobby, through the real scenes against
// the reference server: a won chapter brought home (the reward landing once,
// its flights, the top bar's level-up, nothing left stuck, and a second lobby
// opening that applies nothing again), and a revive video whose completion
// arrives after the offer has run out.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "account/services/AdManager.h"
#include "app/scenes/GameScenes.h"
#include "battle/results/GameOverPanel.h"
#include "battle/results/GameWinPanel.h"
#include "battle/results/ResultScreen.h"
#include "battle/services/IBattleHeroManager.h"
#include "battle/ui/ChangeUI.h"
#include "battle/ui/UIManager.h"
#include "battle/world/HeroBase.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/res/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdMediation.h"
#include "engine/time/Time.h"
#include "lobby/gear/DemotionPanel.h"
#include "lobby/gear/EquipInfoPanel.h"
#include "lobby/gear/EquipView.h"
#include "lobby/gear/RoleInfoPanel.h"
#include "lobby/shell/BuyTipPanel.h"
#include "lobby/shell/ChallengePanel.h"
#include "lobby/shell/ChapterPanel.h"
#include "lobby/shell/LevelUpPanel.h"
#include "lobby/shell/LoadingInterludePanel.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shell/OpenBoxPanel.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shell/SettingPanel.h"
#include "lobby/shell/TipItemFrame.h"
#include "lobby/shell/TipRwardFrame.h"
#include "lobby/shell/TopInfo.h"
#include "lobby/shell/UIFX_ItemFlock.h"
#include "lobby/shell/UnLockTipPanel.h"
#include "lobby/shop/DailyRewardPanel.h"
#include "lobby/shop/MailInfoPanel.h"
#include "lobby/shop/MailPanel.h"
#include "lobby/shop/MissionPanel.h"
#include "lobby/shop/OpenOneOfFivePanel.h"
#include "lobby/shop/PatrolPanel.h"
#include "lobby/shop/QuickPatrolPanel.h"
#include "tests/account/startup/support/GameProcessFixture.h"
#include "tests/account/startup/support/RequestLog.h"
#include "tests/battle/runner/FightRunner.h"

namespace {

using engine::SceneManager;
using game::AccountManager;
using game::PlayerData;
using namespace std::chrono_literals;

constexpr int kWon = 1;
constexpr int kBosses = 3;
constexpr int kClearSeconds = 600;  // a whole fight's clock
constexpr int kClearKills = 300;
constexpr float kFightTimeScale = 5;
constexpr int kSturdyHp = 1'000'000'000;  // the round trip is about what the win leads to, not survival
constexpr int kFrailHp = 250;             // a standing hero falls within minutes, after some kills
constexpr int kMaxFightFrames = 60'000;
constexpr int kKillsBeforeTheFall = 20;  // so the defeat pays
constexpr std::uint64_t kFightSeed = 7;
constexpr const char* kStart = "Canvas/LobbyView/Btn_StartGame";
constexpr const char* kWin = "Canvas/GameWinPanel/";
constexpr const char* kDefeatOk = "Canvas/GameOverPanel/okBtn";
constexpr const char* kVideoButton = "Canvas/chancePanelGO/bg/adsBtn";
constexpr const char* kReportPath = "/game/levelClearing";
constexpr const char* kLateVideoLog = "revive video finished after the offer was answered";

// Holds a shown video until the test says it was watched, as a slow network or
// a long ad delivers its end.
class HeldVideo : public engine::AdPresenter {
public:
    void present(const std::string&, bool, std::function<void(bool)> done) override {
        done_ = std::move(done);
    }
    bool Shown() const { return static_cast<bool>(done_); }
    void Watched() {
        if (auto done = std::exchange(done_, nullptr)) done(true);
    }

private:
    std::function<void(bool)> done_;
};

// A flying icon is a copy of its kind's template, named after it.
bool OfKind(const engine::SceneObject& icon, std::string_view prefab) {
    return icon.name().starts_with(prefab.substr(prefab.find('/') + 1));
}

const game::UIFX_ItemFlock* Flock() {
    const game::LobbyUIController* lobby = game::LobbyUIController::Instance();
    return lobby ? lobby->UIFX_ItemFlock.get() : nullptr;
}

// What the lobby's flying icons did while frames ran.
struct Flights {
    int coins = 0;  // most coin icons in the air at once
    int exp = 0;
    void Note() {
        const game::UIFX_ItemFlock* flock = Flock();
        if (!flock) return;
        int coinsNow = 0;
        int expNow = 0;
        for (const auto& item : flock->activeItemList) {
            const engine::SceneObject* icon = item.GO.get();
            if (!icon) continue;
            coinsNow += OfKind(*icon, game::UIFX_ItemFlock::kCoinPrefab);
            expNow += OfKind(*icon, game::UIFX_ItemFlock::kExpPrefab);
        }
        coins = std::max(coins, coinsNow);
        exp = std::max(exp, expNow);
    }
    static std::size_t InTheAir() { return Flock() ? Flock()->activeItemList.size() : 0; }
};

// Every popup of the lobby, by name.
std::vector<std::pair<const char*, const engine::Behaviour*>> LobbyPopups(
    const game::LobbyUIController& lobby) {
    return {{"EquipInfoPanel", lobby.EquipInfoPanel.get()},
            {"RoleInfoPanel", lobby.RoleInfoPanel.get()},
            {"ChapterPanel", lobby.ChapterPanel.get()},
            {"OpenBoxPanel", lobby.OpenBoxPanel.get()},
            {"PatrolPanel", lobby.PatrolPanel.get()},
            {"QuickPatrolPanel", lobby.QuickPatrolPanel.get()},
            {"RewardOnLobbyPanel", lobby.RewardOnLobbyPanel.get()},
            {"BuyTipPanel", lobby.BuyTipPanel.get()},
            {"DemotionPanel", lobby.DemotionPanel.get()},
            {"DailyRewardPanel", lobby.DailyRewardPanel.get()},
            {"MissionPanel", lobby.MissionPanel.get()},
            {"SettingPanel", lobby.SettingPanel.get()},
            {"ChallengePanel", lobby.ChallengePanel.get()},
            {"LevelUpPanel", lobby.LevelUpPanel.get()},
            {"UnLockTipPanel", lobby.UnLockTipPanel.get()},
            {"MailPanel", lobby.MailPanel.get()},
            {"MailInfoPanel", lobby.MailInfoPanel.get()},
            {"OpenOneOfFivePanel", lobby.OpenOneOfFivePanel.get()},
            {"TipRwardFrame", lobby.TipRwardFrame.get()},
            {"TipItemFrame", lobby.TipItemFrame.get()}};
}

bool Shown(const engine::Behaviour* popup) {
    return popup && popup->sceneObject().activeInHierarchy();
}

void ExpectNoLobbyPopup() {
    const game::LobbyUIController* lobby = game::LobbyUIController::Instance();
    ASSERT_NE(lobby, nullptr);
    for (const auto& [name, popup] : LobbyPopups(*lobby))
        EXPECT_FALSE(Shown(popup)) << name << " is left open";
}

// The popups a fight's homecoming opens, topmost first, each with its close button.
std::vector<std::pair<const engine::Behaviour*, engine::Button*>> Closable(
    const game::LobbyUIController& lobby) {
    const auto button = [](const auto& popup,
                           auto field) -> std::pair<const engine::Behaviour*, engine::Button*> {
        return {popup.get(), popup ? (popup.get()->*field).get() : nullptr};
    };
    return {button(lobby.UnLockTipPanel, &game::UnLockTipPanel::btn_Close),
            button(lobby.LevelUpPanel, &game::LevelUpPanel::btn_Close),
            button(lobby.RewardOnLobbyPanel, &game::RewardOnLobbyPanel::Btn_close),
            button(lobby.PatrolPanel, &game::PatrolPanel::btn_close)};
}

class FightLobbyRoundTripTest : public startuptest::GameProcessFixture {
protected:
    FightLobbyRoundTripTest() : GameProcessFixture("roundtrip-e2e") {}

    void SetUp() override {
        GameProcessFixture::SetUp();
        if (HasFatalFailure()) return;
        UseBattleScene();
        std::filesystem::create_directories("/tmp/captures");
    }

    // A request sent and its reply stored.
    bool Complete(const std::function<void(AccountManager::Callback)>& send) {
        bool done = false;
        send([&done] { done = true; });
        return Await([&done] { return done; });
    }

    // A returning player in the lobby, past the first fight's tips and the
    // first hero pick, with the first `cleared` chapters won on the server as
    // the fights' own reports would have it.
    void ReachLobbyWith(int cleared) {
        ASSERT_NO_FATAL_FAILURE(StartServer());
        ASSERT_TRUE(Await([] { return SceneManager::activeScene().name() == "Game"; }));
        engine::Time::setTimeScale(0);  // the new player's first fight is left alone
        AccountManager& account = AccountManager::Instance();
        for (const char* guide : {game::UIManager::kControlGuide, "guide_1st5pick1"})
            ASSERT_TRUE(Complete([&](auto done) { account.NoviceGuide(guide, done); })) << guide;
        for (int level = 1; level <= cleared; ++level) {
            SCOPED_TRACE(level);
            const int map = game::GlabolData::kChapterMap;
            ASSERT_TRUE(Complete([&](auto done) { account.StartGame(map, level, done); }));
            ASSERT_TRUE(Complete([&](auto done) {
                account.LevelClearing(map, level, kWon, kClearSeconds, kClearKills, kBosses, done);
            }));
        }
        NewProcess();
        ASSERT_TRUE(Await([] { return SceneManager::activeScene().name() == "Lobby"; }));
        UncoverLobby();
        ASSERT_NE(game::LobbyUIController::Instance(), nullptr) << driver.dump();
        ASSERT_EQ(PlayerData::LockLevelCount, cleared + 1);
        // Who saw the patrol's tutorial step once and left it: the patrol panel the homecoming opens has no
        // step holding it, so it closes by its own button.
        engine::Preferences::instance().setInt(game::PatrolPanel::kGuide, 1);
    }

    // The scene-change overlay lifts off the lobby.
    void UncoverLobby() {
        driver.advance(game::LoadingInterludePanel::kOpeningHoldSeconds +
                       game::LoadingInterludePanel::kUncoverSeconds + 0.1f);
    }

    // The lobby's start button into the fight of the selected chapter.
    void StartFight(int heroHp) {
        game::GlabolData::GameTimeScale = kFightTimeScale;
        PlayerData::HP = heroHp;
        ASSERT_TRUE(driver.press(kStart));
        ASSERT_TRUE(Await([] { return SceneManager::activeScene().name() == "Game"; }));
        ASSERT_NE(game::UIManager::Instance(), nullptr) << "the battle scene holds the HUD";
    }

    // The fight runner's finger plays until `until` holds or the fight ends.
    game::runner::FightResult Fight(
        const std::function<bool()>& until = [] { return false; },
        game::runner::PilotKind pilot = game::runner::PilotKind::Kiting) {
        engine::Random::seed(kFightSeed);  // the same fight whichever test ran before
        game::runner::FightRunner fight(runner, driver, pilot);
        for (int frame = 0; frame < kMaxFightFrames && !fight.Ended() && !until(); ++frame) {
            fight.Step();
            if (game::HttpServerManager::Instance().InFlight() > 0) std::this_thread::sleep_for(1ms);
        }
        return fight.Result();
    }

    // Frames of `step` seconds for `seconds`, noting the flights.
    void Watch(Flights& flights, float seconds, float step = 1.0f / 30) {
        for (float t = 0; t < seconds; t += step) {
            driver.advance(step);
            flights.Note();
        }
    }

    // Closes the popups the homecoming opened, topmost first, each by a tap on its own close button: a popup
    // frozen before it grew in whole, or one under a cover, would not take the tap.
    void CloseLobbyPopups() {
        constexpr int kMostTaps = 16;
        for (int round = 0; round < kMostTaps; ++round) {
            const game::LobbyUIController* lobby = game::LobbyUIController::Instance();
            ASSERT_NE(lobby, nullptr);
            const auto popups = Closable(*lobby);
            const auto open =
                std::find_if(popups.begin(), popups.end(), [](const auto& p) { return Shown(p.first); });
            if (open == popups.end()) return;
            SCOPED_TRACE(open->first->sceneObject().name());
            ASSERT_NE(open->second, nullptr) << "no way to close it";
            ASSERT_TRUE(driver.tap(engine::UiDriver::pathOf(open->second->sceneObject())))
                << "its close button does not take the tap\n"
                << driver.dump("Canvas");
            driver.advance(kPopupSettleSeconds);
        }
        ADD_FAILURE() << "popups keep opening";
    }

    // Frames until done() holds; the requests sent meanwhile are noted.
    bool Await(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
        const startuptest::StartupTrace trace = RunTraced(done, limit);
        sent_.insert(sent_.end(), trace.paths.begin(), trace.paths.end());
        return done();
    }
    // How often `path` was sent, in awaits and while `log` ran.
    int TimesSent(const engine::LogCapture& log, const std::string& path) const {
        int times = static_cast<int>(std::count(sent_.begin(), sent_.end(), path));
        for (const auto& entry : log.entries()) times += startuptest::RequestPath(entry.message) == path;
        return times;
    }

    static constexpr float kPopupSettleSeconds = 1.5f;
    std::vector<std::string> sent_;

    static const game::Reward& StoredReward() {
        return AccountManager::Instance().LevelClearingData->body.reward;
    }
};

TEST_F(FightLobbyRoundTripTest,
       AWonChapterLandsOnceInTheLobbyLeavesNothingStuckAndALaterOpeningAppliesNothing) {
    ASSERT_NO_FATAL_FAILURE(ReachLobbyWith(2));
    ASSERT_EQ(PlayerData::NowSelectLevel, 3);
    const int level = PlayerData::PlayerLevel;

    // Chapter 3, won by the fight runner with a sturdy hero.
    ASSERT_NO_FATAL_FAILURE(StartFight(kSturdyHp));
    const game::runner::FightResult result = Fight();
    ASSERT_EQ(result.outcome, game::UIManager::Outcome::Won)
        << "clock " << result.passTime << " s, bosses " << result.bossesKilled;
    ASSERT_TRUE(Await([] { return AccountManager::Instance().LevelClearingData.has_value(); }));
    const game::Reward reward = StoredReward();
    ASSERT_GT(reward.gold, 0);
    ASSERT_GT(reward.exp, 0);
    const int coins = PlayerData::Coin;

    // The victory screen's two pages, then home.
    driver.advance(game::GameWinPanel::kRewardAt + game::ResultScreen::kCountSeconds + 1);
    ASSERT_TRUE(driver.tap(std::string(kWin) + "winPanel/getBtn")) << driver.dump("Canvas/GameWinPanel");
    driver.advance(game::GameWinPanel::kItemsAt + game::ResultScreen::kPopSeconds + 1);
    ASSERT_TRUE(driver.tap(std::string(kWin) + "getRewardPanel/okBtn"));
    ASSERT_TRUE(Await([] { return SceneManager::activeScene().name() == "Lobby"; }));

    // The reward lands once with its coin and exp flights; the exp fills the bar and the top bar levels up
    // while the icons are still in the air. Its popup stops the lobby's game time until it is closed.
    Flights flights;
    Watch(flights, game::LoadingInterludePanel::kOpeningHoldSeconds +
                       game::LoadingInterludePanel::kUncoverSeconds + 2 * game::LobbyView::kUnlockMapWait +
                       1);
    // The earlier chapters left their own level-up reply behind: wait for this one's panel.
    ASSERT_TRUE(Await([this] { return driver.isShown("Canvas/LevelUpPanel"); }));
    Watch(flights, 1);
    EXPECT_GT(flights.coins, 0);
    EXPECT_GT(flights.exp, 0);
    EXPECT_GT(PlayerData::PlayerLevel, level);
    const game::Reward& levelUp = AccountManager::Instance().LevelUpRewardData->body.reward;
    EXPECT_EQ(PlayerData::Coin, coins + reward.gold + levelUp.gold);
    EXPECT_EQ(PlayerData::LockLevelCount, 4);
    EXPECT_EQ(PlayerData::NowSelectLevel, 4);
    EXPECT_TRUE(driver.capture("/tmp/captures/roundtrip-lobby-level-up.png"));

    // Every popup the trip opened has popped in whole and closes by its own button; then the icons land and
    // the counts reach their ends.
    CloseLobbyPopups();
    Watch(flights, 2);
    ExpectNoLobbyPopup();
    EXPECT_EQ(Flights::InTheAir(), 0u) << "every icon landed";
    const game::TopInfo* top = game::LobbyUIController::Instance()->TopInfos.get();
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->isChange) << "the coin count reached its end";
    ASSERT_TRUE(top->text_coin);
    EXPECT_EQ(top->text_coin->text(), PlayerData::GetValueShowText(PlayerData::Coin));
    EXPECT_EQ(PlayerData::Coin, coins + reward.gold + levelUp.gold);
    EXPECT_TRUE(driver.capture("/tmp/captures/roundtrip-lobby-settled.png"));

    // The tab bar answers: the equipment tab and back.
    game::LobbyUIController* lobby = game::LobbyUIController::Instance();
    ASSERT_TRUE(driver.tap("Canvas/DownBtns/Tabs/equipBtnBg/equipBtn")) << driver.dump("Canvas/DownBtns");
    driver.advance(1);
    EXPECT_TRUE(lobby->EquipView->sceneObject().activeInHierarchy());
    EXPECT_FALSE(lobby->LobbyView->sceneObject().activeInHierarchy());
    ASSERT_TRUE(driver.tap("Canvas/DownBtns/Tabs/battleBtnBg/battleBtn"));
    driver.advance(1);
    EXPECT_TRUE(lobby->LobbyView->sceneObject().activeInHierarchy());

    // A second opening of the lobby without a fight brings nothing home again.
    const int coinsHome = PlayerData::Coin;
    const int levelHome = PlayerData::PlayerLevel;
    const engine::Ref<game::LobbyUIController> first(lobby);
    SceneManager::loadScene(std::string(app::GameScenes::kLobby));
    ASSERT_TRUE(Await([&first] { return !first && game::LobbyUIController::Instance(); }));
    Flights again;
    Watch(again, game::LoadingInterludePanel::kOpeningHoldSeconds +
                     game::LoadingInterludePanel::kUncoverSeconds + 2 * game::LobbyView::kUnlockMapWait + 1);
    EXPECT_EQ(again.coins, 0);
    EXPECT_EQ(again.exp, 0);
    EXPECT_EQ(PlayerData::Coin, coinsHome);
    EXPECT_EQ(PlayerData::PlayerLevel, levelHome);
    EXPECT_FALSE(AccountManager::Instance().LevelClearingData) << "the lobby took the fight's reply";
    ExpectNoLobbyPopup();
    EXPECT_TRUE(driver.capture("/tmp/captures/roundtrip-lobby-again.png"));

    // The start button works again: chapter 4.
    ASSERT_NO_FATAL_FAILURE(StartFight(kSturdyHp));
    EXPECT_EQ(game::GlabolData::CurMapID, 4);
}

// When the revive video's end arrives: still on the defeat screen, or once the lobby has opened.
enum class VideoEnds { OnTheDefeatScreen, InTheLobby };

class LateReviveVideoTest : public FightLobbyRoundTripTest,
                            public ::testing::WithParamInterface<VideoEnds> {};

TEST_P(LateReviveVideoTest, AVideoThatEndsAfterTheOfferRanOutRevivesNothingAndTheDefeatIsReportedOnce) {
    ASSERT_NO_FATAL_FAILURE(ReachLobbyWith(0));
    auto video = std::make_shared<HeldVideo>();
    engine::AdMediation::instance().setPresenter(video);
    const std::string unit = game::AdManager::Instance().VideoID;
    ASSERT_TRUE(Await([&unit] { return engine::AdMediation::instance().isRewardedAdReady(unit); }));
    const int coins = PlayerData::Coin;
    const int reviveCoins = PlayerData::PropsData.ResurrectionCoin;

    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(StartFight(kFrailHp));
    const auto offered = [] {
        const game::UIManager* hud = game::UIManager::Instance();
        return hud && hud->chancePanelGO && hud->chancePanelGO->activeInHierarchy();
    };
    // The kiting finger dodges every hit: it gathers some pay, then the hero stands still and falls.
    Fight([] {
        return game::UIManager::Instance() && game::UIManager::Instance()->DeadNum() >= kKillsBeforeTheFall;
    });
    const game::runner::FightResult fell = Fight(offered, game::runner::PilotKind::Passive);
    ASSERT_TRUE(offered()) << "clock " << fell.passTime << " s";
    ASSERT_EQ(fell.outcome, game::UIManager::Outcome::Fighting);

    // The video is asked for while the countdown runs; the countdown runs out first.
    driver.advance(1);
    ASSERT_TRUE(driver.tap(kVideoButton)) << driver.dump("Canvas/chancePanelGO");
    driver.advance(0.5f);
    ASSERT_TRUE(video->Shown());
    const game::ChangeUI* offer = game::UIManager::Instance()->chancePanelGO->getComponent<game::ChangeUI>();
    EXPECT_TRUE(offer->VideoPending());
    driver.advance(static_cast<float>(game::ChangeUI::kCountdownSeconds));
    ASSERT_EQ(game::UIManager::Instance()->FightOutcome(), game::UIManager::Outcome::Lost);
    EXPECT_FALSE(offered());
    ASSERT_TRUE(Await([] { return AccountManager::Instance().LevelClearingData.has_value(); }));
    const game::Reward reward = StoredReward();
    ASSERT_GT(reward.gold, 0) << "the invaders felled before the fall pay";
    driver.advance(game::GameOverPanel::kItemsAt + 1);

    // The video's end, late: the ad service hands its reward on once, and it revives or grants nothing.
    const auto deliverLateEnd = [&] {
        ASSERT_TRUE(game::AdManager::Instance().click) << "the reward waits for the video's end";
        video->Watched();
        driver.advance(1);
        EXPECT_FALSE(game::AdManager::Instance().click) << "the video's end reached the ad service";
        EXPECT_EQ(PlayerData::PropsData.ResurrectionCoin, reviveCoins);
        EXPECT_EQ(TimesSent(log, kReportPath), 1);
        EXPECT_EQ(TimesSent(log, "/game/resurrection"), 0);
    };
    if (GetParam() == VideoEnds::OnTheDefeatScreen) {
        deliverLateEnd();
        EXPECT_TRUE(log.contains(kLateVideoLog));
        const game::UIManager* hud = game::UIManager::Instance();
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->FightOutcome(), game::UIManager::Outcome::Lost);
        EXPECT_FALSE(offered());
        EXPECT_FALSE(offer->VideoPending()) << "the video's end reached the offer";
        const auto* hero = game::IBattleHeroManager::Instance();
        ASSERT_TRUE(hero && hero->heroBase);
        EXPECT_LE(hero->heroBase->CurHp(), 0) << "the hero stays fallen";
        EXPECT_EQ(engine::Time::timeScale(), 0) << "the fight stays stopped";
        EXPECT_TRUE(driver.isShown("Canvas/GameOverPanel"));
        EXPECT_TRUE(driver.capture("/tmp/captures/roundtrip-defeat-after-late-video.png"));
    }

    ASSERT_TRUE(driver.tap(kDefeatOk)) << driver.dump("Canvas/GameOverPanel");
    ASSERT_TRUE(Await([] { return SceneManager::activeScene().name() == "Lobby"; }));
    UncoverLobby();
    if (GetParam() == VideoEnds::InTheLobby) {
        deliverLateEnd();
        EXPECT_EQ(SceneManager::activeScene().name(), "Lobby");
    }
    driver.advance(2);
    EXPECT_EQ(PlayerData::Coin, coins + reward.gold) << "the defeat's reward, once";
    EXPECT_EQ(TimesSent(log, kReportPath), 1);
}

INSTANTIATE_TEST_SUITE_P(WhenTheVideoEnds, LateReviveVideoTest,
                         ::testing::Values(VideoEnds::OnTheDefeatScreen, VideoEnds::InTheLobby),
                         [](const auto& info) {
                             return info.param == VideoEnds::OnTheDefeatScreen ? "OnTheDefeatScreen"
                                                                               : "InTheLobby";
                         });

}  // namespace
