// A new player's whole journey through the real scenes against the reference
// server on a loopback port: start-up into the first fight, its tips, the
// fight played to a win by the fight runner, the victory screen, the lobby
// with the rewards landed once and chapter 2 open, the level-ups, feature
// tips and hero picks, the gear and heroes tutorial, the patrol's, a task
// claim, the sign-in, an energy purchase, a crate draw, an equipment upgrade,
// chapters 2 to 4 with the lobby's stats in the fight, the talents' tutorial
// and a talent, the gold challenge's tutorial, then a new start as a returning
// player who lands in the lobby with everything kept. Every button that pays
// or spends is tapped twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "battle/services/PickUpData.h"
#include "battle/ui/GameGuidePanel.h"
#include "battle/ui/UIManager.h"
#include "battle/world/HeroBase.h"
#include "battle/world/HeroManager.h"
#include "core/data/BattleTables.h"
#include "core/state/GameData.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/res/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Input.h"
#include "lobby/gear/EquipInfoPanel.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/gear/RoleInfoPanel.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/gear/TalentItem.h"
#include "lobby/gear/TalentView.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LoadingInterludePanel.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shop/OpenOneOfFivePanel.h"
#include "lobby/shop/PatrolPanel.h"
#include "tests/account/startup/support/GameProcessFixture.h"
#include "tests/battle/runner/FightRunner.h"

namespace {

using engine::SceneManager;
using game::PlayerData;
using namespace std::chrono_literals;

constexpr const char* kTipText = "Canvas/GameGuidePanel/transTip/textTip";
constexpr const char* kTipMask = "Canvas/GameGuidePanel/btnMask";
constexpr const char* kTipHint = "Canvas/TapToGuidePanel/btnClose";
constexpr float kFightTimeScale = 5;
constexpr std::uint64_t kServerSeed = 20'000;
constexpr int kSturdyHp = 1'000'000'000;  // the journey is about what the fight leads to, not survival
constexpr int kMaxFightFrames = 60'000;
constexpr int kBosses = 3;
constexpr const char* kWin = "Canvas/GameWinPanel/";
constexpr float kVictorySeconds = 8.0f;       // the victory screen has counted up the fight
constexpr float kRewardRevealSeconds = 3.0f;  // the collected rewards are shown
constexpr float kNewChapterSeconds = 6.0f;    // the lobby's new chapter came into view and its routine ended
constexpr const char* kHeroPick = "Canvas/OpenOneOfFivePanel";
constexpr const char* kLevelUp = "Canvas/LevelUpPanel";
constexpr const char* kUnlockTip = "Canvas/UnLockTipPanel";
constexpr int kMaxPopups = 8;
constexpr float kSettleSeconds = 3.0f;  // a reward's icons have flown home and what they bring has opened
constexpr const char* kTutorialMask = "Canvas/GuideMask";
constexpr const char* kTutorialTip = "Canvas/GuideMask/tipRoot/Text_tip";
constexpr const char* kTutorialHole = "Canvas/GuideMask/TargetArea";
constexpr const char* kTutorialClickMask = "Canvas/GuideMask/ClickMask";
constexpr int kEquipped = 2;      // an inventory entry's status while worn
constexpr int kDefeatTask = 102;  // the daily task the first fight fulfils
constexpr const char* kDefeatTaskClaim =
    "Canvas/MissionPanel/Body/info1Trans/content/DoneTrans/task2/buttonClaim";
// A popup's opening tween is over.
constexpr float kPopupSeconds = game::UIConst::kPopupGrowSeconds + game::UIConst::kPopupPunchSeconds + 0.05f;
constexpr int kTaskClaimable = 1;
constexpr int kTaskClaimed = 2;
constexpr int kTalentsPerRow = 3;
constexpr const char* kTalentUnlock = "Canvas/TalentView/trans_unLockInfo/button_unLock";
constexpr int kFirstGearSlot = 2;
constexpr int kLastGearSlot = 6;
constexpr float kFightSeconds = 1.5f;  // the first invaders are on the field, the hero still unhurt
constexpr const char* kStart = "Canvas/LobbyView/Btn_StartGame";
constexpr const char* kMissions = "Canvas/MissionPanel";
constexpr const char* kSignIn = "Canvas/DailyRewardPanel";
constexpr const char* kSignInDay1 = "Canvas/DailyRewardPanel/Body/DayRewardItem1/btn_click";
constexpr const char* kBuyTip = "Canvas/BuyTipPanel";
constexpr const char* kEnergyBuy = "Canvas/BuyTipPanel/Body/energy/gemRow/btn_Buy";
constexpr const char* kEnergyChances = "Canvas/BuyTipPanel/Body/energy/gemRow/chance";
constexpr const char* kEnergyPerGemBuyKey = "12";  // config rows
constexpr const char* kEnergyGemPriceKey = "14";
constexpr const char* kFreeDraw =
    "Canvas/ShopView/scrollRect/trans_content/DrawCardShop/DrawCarditemRoot/NormalDraw/trans_type1/"
    "Button_Free";
constexpr const char* kItemUpgrade = "Canvas/EquipInfoPanel/Body/btn_upgrade";
constexpr const char* kItemUse = "Canvas/EquipInfoPanel/Body/btn_use";
constexpr const char* kRewardPopup = "Canvas/RewardOnLobbyPanel";
constexpr const char* kFirstGoldStage = "Canvas/ChallengePanel/Body/Level1/btn_challenge1";
constexpr int kFirstHero = 1;
constexpr int kFifthHero = 5;
constexpr const char* kPickConfirm = "Canvas/OpenOneOfFivePanel/root2/Btn_Confirm";

// The popups of the lobby: after a round trip from a fight none may be left open.
const std::vector<std::string> kPopups = {
    "Canvas/BuyTipPanel",   "Canvas/RewardOnLobbyPanel", "Canvas/OpenBoxPanel",      "Canvas/ChapterPanel",
    "Canvas/LevelUpPanel",  "Canvas/UnLockTipPanel",     "Canvas/SettingPanel",      "Canvas/ChallengePanel",
    "Canvas/TipRwardFrame", "Canvas/TipItemFrame",       "Canvas/DailyRewardPanel",  "Canvas/MailPanel",
    "Canvas/MissionPanel",  "Canvas/PatrolPanel",        "Canvas/OpenOneOfFivePanel"};

const game::BackpackItemData* Item(int itemId) {
    for (const game::BackpackItemData& item : game::GameData::PlayerData->backpackItemDatas)
        if (item.ItemId == itemId) return &item;
    return nullptr;
}

int DailyTaskStatus(int taskId) {
    const auto& tasks = game::AccountManager::Instance().TaskData;
    if (!tasks) return -1;
    for (const auto& task : tasks->body.dailyTask.task)
        if (task.taskId == taskId) return task.status;
    return -1;
}

// The lobby's canvas draws over the screen: a widget's world point is its screen point.
engine::Vec2 ScreenPointOf(const engine::Transform& widget) {
    const engine::Vec3 world = widget.position();
    return {world.x, world.y};
}

// What the account holds, as the client sees it.
struct Account {
    int coins = 0;
    int gems = 0;
    int energy = 0;
    int level = 0;
    int openChapters = 0;
    std::vector<std::string> firstBoxes;
    std::vector<std::tuple<int, int, int>> items;  // id, level, status
    std::vector<int> drawings;                     // by gear slot
    int signIns = 0;
    int defeatTask = 0;
    std::map<std::string, int> guides;
    std::vector<int> talents;  // the attack, health, block and healing bonuses

    static Account Now() {
        Account a{PlayerData::Coin,
                  PlayerData::Gem,
                  PlayerData::Energy,
                  PlayerData::PlayerLevel,
                  PlayerData::LockLevelCount,
                  {},
                  {},
                  {},
                  0,
                  0,
                  PlayerData::NoviceGuide,
                  {PlayerData::AttackAdd, PlayerData::HpAdd, PlayerData::BlockAdd, PlayerData::HealAdd}};
        if (!PlayerData::AllLevelMap.empty()) a.firstBoxes = PlayerData::AllLevelMap[0].box;
        for (const game::BackpackItemData& item : game::GameData::PlayerData->backpackItemDatas)
            a.items.emplace_back(item.ItemId, item.Level, item.Status);
        std::sort(a.items.begin(), a.items.end());
        for (int slot = kFirstGearSlot; slot <= kLastGearSlot; ++slot)
            a.drawings.push_back(PlayerData::PropsData.GetDrawingsNumber(slot));
        const auto& signIn = game::AccountManager::Instance().SignInData;
        if (signIn) a.signIns = signIn->body.signIn.signInNum;
        a.defeatTask = DailyTaskStatus(kDefeatTask);
        return a;
    }
};

class JourneyEndToEndTest : public startuptest::GameProcessFixture {
protected:
    JourneyEndToEndTest() : GameProcessFixture("journey-e2e") {}

    void SetUp() override {
        GameProcessFixture::SetUp();
        UseBattleScene();
        server.SetSeed(kServerSeed);  // the crate's and the patrol's draws repeat run after run
        StartServer();
        std::filesystem::create_directories("/tmp/captures");
    }

    using GameProcessFixture::RunUntilScene;
    bool RunUntilScene(std::string_view scene, std::chrono::milliseconds limit) {
        return Run([scene] { return SceneManager::activeScene().name() == scene; }, limit);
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
        EXPECT_TRUE(driver.capture("/tmp/captures/journey-first-fight-won.png"));
        // The report is stored, then the victory screen opens.
        Run([] { return game::AccountManager::Instance().LevelClearingData.has_value(); });
        ASSERT_TRUE(game::AccountManager::Instance().LevelClearingData);
    }

    // Starts the selected chapter by a double tap on Start: its energy is spent once.
    void StartTheChapter(int chapter) {
        ASSERT_EQ(PlayerData::NowSelectLevel, chapter);
        const int energy = PlayerData::Energy;
        ASSERT_TRUE(driver.tap(kStart));
        driver.press(kStart);  // a second tap while the start is out
        ASSERT_TRUE(RunUntilScene("Game", 20s));
        EXPECT_EQ(PlayerData::Energy, energy - game::static_level_info::GetTable(chapter)->EnergyCost);
        EXPECT_EQ(game::GlabolData::CurMapID, chapter);
        driver.advance(game::LoadingInterludePanel::kOpeningHoldSeconds +
                       game::LoadingInterludePanel::kUncoverSeconds + kFightSeconds);
    }

    // The hero in the fight has the attack and health the lobby showed.
    void ExpectTheLobbysStats() {
        const game::HeroManager* heroes = game::HeroManager::Instance();
        const game::HeroBase* hero = heroes ? heroes->HeroBaseProxy() : nullptr;
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->MaxHp(), PlayerData::HP);
        EXPECT_EQ(hero->dph, PlayerData::ATK);
    }

    // The fight ends at once, won, by the developer's key; its report is stored and its victory collected.
    void WinByTheDevKey() {
        engine::Settings::instance().set(game::HeroManager::kDevKeysSetting, "true");
        game::AccountManager::Instance().LevelClearingData.reset();
        driver.pressKey(engine::Key::V);
        ASSERT_TRUE(Run([] { return game::AccountManager::Instance().LevelClearingData.has_value(); }));
        ASSERT_NO_FATAL_FAILURE(CollectTheVictory());
    }

    // The victory screen: its gold is the fight's, and collecting goes back to the lobby.
    void CollectTheVictory() {
        driver.advance(kVictorySeconds);
        EXPECT_EQ(driver.text(std::string(kWin) + "winPanel/ScoreBG/coinValue"),
                  std::to_string(game::PickUpData::gold));
        ASSERT_TRUE(driver.tap(std::string(kWin) + "winPanel/getBtn"));
        driver.advance(kRewardRevealSeconds);
        driver.tap(std::string(kWin) + "getRewardPanel/okBtn");  // the fight's scene goes with the tap
        ASSERT_TRUE(RunUntilScene("Lobby", 20s));
        driver.advance(kNewChapterSeconds);
    }

    // The features a new level or chapter opened are told one tip at a time; each closes by its button.
    void CloseUnlockTips() {
        for (int tip = 0; tip < kMaxPopups && driver.isShown(kUnlockTip); ++tip) {
            SCOPED_TRACE(driver.text(std::string(kUnlockTip) + "/Body/tex_Info"));
            EXPECT_TRUE(driver.tap(std::string(kUnlockTip) + "/Body/btn_Close"));
            driver.advance(1.5f);
        }
    }

    // Waits for the tutorial step that says `tipKey`, past its hole's move, and captures it.
    bool WaitForTutorialStep(const char* tipKey) {
        const std::string tip = game::LobbyText::Get(tipKey);
        SCOPED_TRACE(tip);
        const bool shown = Run(
            [this, &tip] {
                return driver.isShown(kTutorialMask) && driver.text(kTutorialTip) == tip &&
                       !driver.isShown(kTutorialClickMask);
            });
        EXPECT_TRUE(shown) << driver.dump(kTutorialMask);
        if (shown) {
            EXPECT_TRUE(driver.capture(std::string("/tmp/captures/tutorials-") + tipKey + ".png"));
        }
        return shown;
    }
    // Then taps what its hole highlights, as the player does; gives the name of what the tap reached.
    std::string TapTutorialStep(const char* tipKey) {
        if (!WaitForTutorialStep(tipKey)) return {};
        const engine::SceneObject* hit = driver.tapAt(driver.screenPoint(kTutorialHole));
        return hit ? hit->name() : std::string();
    }

    // An unworn item of a slot the player holds drawings for.
    static game::EquipItem* ItemToUpgrade() {
        for (const game::BackpackItemData& item : game::GameData::PlayerData->backpackItemDatas) {
            auto* card =
                dynamic_cast<game::EquipItem*>(game::GameData::PlayerData->GetEquipItem(item.ItemId));
            if (card && item.Status != kEquipped && Drawings(*card) > 0) return card;
        }
        return nullptr;
    }
    static int Drawings(const game::EquipItem& item) {
        return PlayerData::PropsData.GetDrawingsNumber(static_cast<int>(item.EquipType()));
    }
    // The screen point of the first talent that may be unlocked now.
    static engine::Vec2 OpenTalentPoint() {
        for (const game::TalentItem* row : game::LobbyUIController::Instance()->TalentView->Rows()) {
            for (int button = 1; button <= kTalentsPerRow; ++button) {
                const engine::Button* pressed = row->IsOpen(button) ? row->ButtonOf(button) : nullptr;
                if (pressed) return ScreenPointOf(pressed->transform());
            }
        }
        return {};
    }

    static int ItemLevel(int itemId) {
        const game::BackpackItemData* item = Item(itemId);
        return item ? item->Level : -1;
    }
    static int ItemStatus(int itemId) {
        const game::BackpackItemData* item = Item(itemId);
        return item ? item->Status : -1;
    }

    // A hero pick: the hero in `slot` is picked by a double tap on Confirm and granted once.
    void PickHero(int slot) {
        driver.advance(game::OpenOneOfFivePanel::kShowDelay + game::OpenOneOfFivePanel::kShowSeconds + 0.2f);
        const std::size_t owned = game::GameData::PlayerData->backpackItemDatas.size();
        ASSERT_TRUE(
            driver.tap(std::string(kHeroPick) + "/root2/rewards/reward" + std::to_string(slot) + "/bg"))
            << driver.dump(kHeroPick);
        ASSERT_TRUE(driver.tap(kPickConfirm));
        // A second tap: while the pick is out, or after a quick reply has closed the panel; one hero either way.
        driver.press(kPickConfirm);
        ASSERT_TRUE(Run([this] { return driver.isShown(kRewardPopup); }));
        driver.advance(kPopupSeconds);
        EXPECT_EQ(game::GameData::PlayerData->backpackItemDatas.size(), owned + 1);
        EXPECT_TRUE(driver.tap(std::string(kRewardPopup) + "/Btn_close"));
        driver.advance(1.0f);
    }

    // The level-ups and feature tips a burst of experience brings, closed one by one as they come.
    void CloseLevelUpsAndTips() {
        for (int popup = 0; popup < kMaxPopups; ++popup) {
            Settle();
            // A feature tip opens over the level-up that brought it; its icon flies off once that closes.
            if (driver.isShown(std::string(kUnlockTip) + "/Body")) {
                SCOPED_TRACE(driver.text(std::string(kUnlockTip) + "/Body/tex_Info"));
                EXPECT_TRUE(driver.tap(std::string(kUnlockTip) + "/Body/btn_Close"));
            } else if (driver.isShown(kHeroPick)) {
                PickHero(kFirstHero);
            } else if (driver.isShown(kLevelUp)) {
                EXPECT_TRUE(driver.tap(std::string(kLevelUp) + "/Body/btn_Close"));
            } else {
                return;
            }
        }
    }

    // Replies handled, reward icons flown home.
    void Settle() {
        Run([] { return http().InFlight() == 0; });
        driver.advance(kSettleSeconds);
    }

    void CloseRewardPopup() {
        if (driver.isShown(kRewardPopup)) {
            EXPECT_TRUE(driver.tap(std::string(kRewardPopup) + "/Btn_close"));
        }
        driver.advance(1.0f);
    }

    static int ConfigValue(const char* key) {
        const game::static_config_value* row = game::static_config_value::Find(key);
        return row ? std::stoi(row->Value) : -1;
    }

    // A player's double tap: the second lands before the first's reply.
    void DoubleTap(const std::string& button) {
        ASSERT_TRUE(driver.tap(button));
        driver.press(button);
    }
    // A tap on `button` opens `popup`, which grows in whole.
    void OpenPopup(const std::string& button, const std::string& popup) {
        ASSERT_TRUE(driver.tap(button));
        ASSERT_TRUE(Run([this, &popup] { return driver.isShown(popup); }));
        driver.advance(kPopupSeconds);
    }
    // A popup closed by its button `close`, and its closing run out.
    void ClosePopup(const std::string& close) {
        ASSERT_TRUE(driver.press(close));
        driver.advance(kPopupSeconds);
    }

    void ExpectNoPopupOpen() {
        for (const std::string& popup : kPopups) {
            SCOPED_TRACE(popup);
            EXPECT_FALSE(driver.tryFind(popup) && driver.isShown(popup));
        }
    }
};

TEST_F(JourneyEndToEndTest, ANewPlayerWinsTheFirstFightGrowsInTheLobbyAndComesBackToEverythingKept) {
    // Start-up as a new player goes straight into chapter 1. The fights run fast, with a sturdy hero.
    const startuptest::StartupTrace login = RunUntilScene("Loading");
    EXPECT_EQ(login.scenes, (std::vector<std::string>{"Login", "Loading"}));
    game::GlabolData::GameTimeScale = kFightTimeScale;
    PlayerData::HP = kSturdyHp;
    const startuptest::StartupTrace first = RunUntilScene("Game");
    ASSERT_EQ(first.scenes, (std::vector<std::string>{"Loading", "Game"}));
    EXPECT_EQ(game::GlabolData::CurMapID, 1);
    const int energyAfterStart = PlayerData::Energy;

    // The first fight, won, and its victory screen.
    ASSERT_NO_FATAL_FAILURE(PlayFirstFight());
    const game::Reward reward = game::AccountManager::Instance().LevelClearingData->body.reward;
    ASSERT_GT(reward.gold, 0);
    const int coinsBefore = PlayerData::Coin;
    ASSERT_NO_FATAL_FAILURE(CollectTheVictory());

    // The lobby: the rewards and the new level's reward landed once, chapter 2 is open and selected. The level's
    // reward comes with its own reply, which can be late; its popup then grows in on real time.
    ASSERT_TRUE(Run([this] { return driver.isShown(kLevelUp); })) << driver.dump("Canvas");
    driver.advance(kPopupSeconds);
    const auto& levelUp = game::AccountManager::Instance().LevelUpRewardData;
    ASSERT_TRUE(levelUp.has_value());
    EXPECT_EQ(PlayerData::Coin, coinsBefore + reward.gold + levelUp->body.reward.gold);
    EXPECT_EQ(PlayerData::LockLevelCount, 2);
    EXPECT_EQ(PlayerData::NowSelectLevel, 2);
    EXPECT_EQ(PlayerData::Energy, energyAfterStart + levelUp->body.reward.energy);

    // The account's level-up is closed, then the first hero pick: the fifth hero is picked by a double tap on
    // Confirm and granted once.
    ASSERT_TRUE(driver.tap(std::string(kLevelUp) + "/Body/btn_Close"));
    driver.advance(1.0f);
    CloseUnlockTips();
    ASSERT_TRUE(driver.isShown(kHeroPick)) << driver.dump("Canvas");
    EXPECT_FALSE(driver.isShown(kTutorialMask)) << "the patrol's step waits under the hero pick";
    ASSERT_NO_FATAL_FAILURE(PickHero(kFifthHero));

    CloseUnlockTips();
    ExpectNoPopupOpen();
    EXPECT_FALSE(game::PlayerData::IsUnlockNewMap);

    // The gear tutorial: the gear tab, the first item in the list, then Equip (a new player holds no drawings
    // to upgrade it); then the heroes: the new hero is put to use, and back to the battle tab, which ends it.
    EXPECT_EQ(TapTutorialStep("guide_tip_gear"), "equipBtn");
    ASSERT_TRUE(driver.isShown("Canvas/EquipView"));
    TapTutorialStep("guide_tip_item");
    ASSERT_TRUE(Run([this] { return driver.isShown("Canvas/EquipInfoPanel"); }))
        << "the highlighted item opens";
    const int equippedId = game::LobbyUIController::Instance()->EquipInfoPanel->OpenEquip->ItemId();
    EXPECT_EQ(TapTutorialStep("guide_tip_item_equip"), "btn_use");
    EXPECT_TRUE(Run([equippedId] { return ItemStatus(equippedId) == kEquipped; }));
    EXPECT_EQ(TapTutorialStep("guide_tip_hero"), "btn_changeRole");
    TapTutorialStep("guide_tip_hero_pick");
    ASSERT_TRUE(Run([this] { return driver.isShown("Canvas/RoleInfoPanel"); })) << "the new hero opens";
    const int pickedId = game::LobbyUIController::Instance()->RoleInfoPanel->OpenRole->ItemId();
    EXPECT_EQ(TapTutorialStep("guide_tip_hero_use"), "btn_use");
    EXPECT_TRUE(Run([pickedId] { return PlayerData::NowUseRoleItemId == pickedId; }));
    EXPECT_EQ(TapTutorialStep("guide_tip_back"), "btn_Exit");
    EXPECT_EQ(TapTutorialStep("guide_tip_battle"), "battleBtn");
    EXPECT_TRUE(Run([] { return game::GuideManager::IsDone("guide_character"); }));
    driver.advance(1.0f);
    CloseUnlockTips();
    // The patrol the new level opened, led by its tutorial once the feature tips over it have closed: its
    // first income, claimed.
    ASSERT_TRUE(Run([this] { return driver.isShown("Canvas/PatrolPanel"); })) << driver.dump("Canvas");
    const int coinsBeforePatrol = PlayerData::Coin;
    EXPECT_EQ(TapTutorialStep("guide_tip_patrol"), "btn_get");
    EXPECT_TRUE(Run([] { return game::GuideManager::IsDone("guide_patrol"); }));
    driver.advance(3.0f);
    EXPECT_EQ(PlayerData::Coin, coinsBeforePatrol + game::PatrolPanel::kGuideGold);
    ASSERT_TRUE(driver.tap(std::string(kRewardPopup) + "/Btn_close"));
    // Its experience lifts the account some levels once it has flown to the top bar.
    const int levelBeforePatrol = PlayerData::PlayerLevel;
    CloseLevelUpsAndTips();
    EXPECT_GT(PlayerData::PlayerLevel, levelBeforePatrol);
    ExpectNoPopupOpen();

    // A task claim: the task the first fight fulfilled, claimed by a double tap, pays once.
    ASSERT_NO_FATAL_FAILURE(OpenPopup("Canvas/LobbyView/Btn_Mission", kMissions));
    ASSERT_EQ(DailyTaskStatus(kDefeatTask), kTaskClaimable);
    const int coinsBeforeTask = PlayerData::Coin;
    ASSERT_NO_FATAL_FAILURE(DoubleTap(kDefeatTaskClaim));
    ASSERT_TRUE(Run([] { return game::AccountManager::Instance().GetTaskAwardData.has_value(); }));
    Settle();
    EXPECT_EQ(
        PlayerData::Coin,
        coinsBeforeTask +
            game::AccountManager::Instance().GetTaskAwardData->body.reward.value_or(game::Reward{}).gold);
    CloseRewardPopup();
    ASSERT_NO_FATAL_FAILURE(ClosePopup(std::string(kMissions) + "/Body/btn_close"));

    // The sign-in: day 1 claimed by a double tap, once.
    ASSERT_NO_FATAL_FAILURE(OpenPopup("Canvas/LobbyView/Btn_Daily", kSignIn));
    EXPECT_EQ(driver.text(std::string(kSignIn) + "/Body/text_dayValue"), "0");
    const int coinsBeforeSignIn = PlayerData::Coin;
    ASSERT_NO_FATAL_FAILURE(DoubleTap(kSignInDay1));
    ASSERT_TRUE(Run([] { return game::AccountManager::Instance().ReceiveSignInData.has_value(); }));
    Settle();
    EXPECT_EQ(PlayerData::Coin,
              coinsBeforeSignIn + game::AccountManager::Instance().ReceiveSignInData->body.reward.gold);
    CloseRewardPopup();
    EXPECT_EQ(driver.text(std::string(kSignIn) + "/Body/text_dayValue"), "1");
    ASSERT_NO_FATAL_FAILURE(ClosePopup(std::string(kSignIn) + "/Body/Btn_close"));

    // An energy purchase: a double tap on Buy buys once.
    ASSERT_NO_FATAL_FAILURE(OpenPopup("Canvas/TopInfo/Energy/btn_addEnergy", kBuyTip));
    const int chancesBefore = std::stoi(driver.text(kEnergyChances));
    const int gemsBeforeEnergy = PlayerData::Gem;
    const int energyBeforeBuy = PlayerData::Energy;
    ASSERT_NO_FATAL_FAILURE(DoubleTap(kEnergyBuy));
    ASSERT_TRUE(Run([] { return http().InFlight() == 0; }));
    Settle();
    EXPECT_FALSE(driver.isShown(kBuyTip)) << "a purchase closes the dialog";
    EXPECT_EQ(PlayerData::Gem, gemsBeforeEnergy - ConfigValue(kEnergyGemPriceKey));
    EXPECT_EQ(PlayerData::Energy, energyBeforeBuy + ConfigValue(kEnergyPerGemBuyKey));
    // The server counted one purchase of the day's chances.
    ASSERT_NO_FATAL_FAILURE(OpenPopup("Canvas/TopInfo/Energy/btn_addEnergy", kBuyTip));
    EXPECT_EQ(std::stoi(driver.text(kEnergyChances)), chancesBefore - 1);
    ASSERT_NO_FATAL_FAILURE(ClosePopup(std::string(kBuyTip) + "/Body/button_close"));
    ExpectNoPopupOpen();

    // The tabs: the shop, then a crate draw there; the draw's cards join the inventory.
    ASSERT_TRUE(driver.tap("Canvas/DownBtns/Tabs/shopBtnBg/shopBtn"));
    driver.advance(1.0f);
    ASSERT_TRUE(driver.isShown("Canvas/ShopView"));
    const std::size_t ownedBeforeDraw = game::GameData::PlayerData->backpackItemDatas.size();
    ASSERT_TRUE(driver.tap(kFreeDraw)) << "the white crate's free draw";
    driver.press(kFreeDraw);
    ASSERT_TRUE(Run([] { return game::AccountManager::Instance().SupplyData.has_value(); }));
    Settle();
    EXPECT_EQ(game::GameData::PlayerData->backpackItemDatas.size(), ownedBeforeDraw + 1) << "one draw";
    EXPECT_TRUE(driver.tap("Canvas/OpenBoxPanel/button_close"));
    driver.advance(1.0f);

    // Back on the battle tab with the patrol tutorial done, the shop tutorial ends by showing the sign-in.
    ASSERT_TRUE(driver.tap("Canvas/DownBtns/Tabs/battleBtnBg/battleBtn"));
    EXPECT_TRUE(Run([] { return game::GuideManager::IsDone("guide_shop"); }));
    driver.advance(kPopupSeconds);
    EXPECT_TRUE(driver.isShown(kSignIn));
    ASSERT_NO_FATAL_FAILURE(ClosePopup(std::string(kSignIn) + "/Body/Btn_close"));

    // A quick patrol, free once a day: its income brings drawings for an equipment upgrade.
    ASSERT_NO_FATAL_FAILURE(OpenPopup("Canvas/LobbyView/Btn_Patrol", "Canvas/PatrolPanel"));
    ASSERT_NO_FATAL_FAILURE(OpenPopup("Canvas/PatrolPanel/Body/btn_quickPatrol", "Canvas/QuickPatrolPanel"));
    ASSERT_TRUE(driver.tap("Canvas/QuickPatrolPanel/Body/btn_get"));
    ASSERT_TRUE(Run([] { return game::AccountManager::Instance().ReceiveQuickPatrolData.has_value(); }));
    Settle();
    CloseRewardPopup();
    CloseLevelUpsAndTips();

    // An equipment upgrade by a double tap: an item of a slot the patrol brought drawings for gains one
    // level once, and is then worn, which shows in the hero's stats.
    ASSERT_TRUE(driver.tap("Canvas/DownBtns/Tabs/equipBtnBg/equipBtn"));
    driver.advance(1.0f);
    game::EquipItem* upgraded = ItemToUpgrade();
    ASSERT_NE(upgraded, nullptr) << "the patrol brought drawings of a slot with an item";
    const int upgradedId = upgraded->ItemId();
    ASSERT_TRUE(driver.tapAt(ScreenPointOf(upgraded->transform())));
    ASSERT_TRUE(Run([this] { return driver.isShown("Canvas/EquipInfoPanel"); }));
    driver.advance(kPopupSeconds);
    const game::EquipInfoPanel& info = *game::LobbyUIController::Instance()->EquipInfoPanel;
    const int levelBefore = upgraded->level();
    const int coinsBeforeUpgrade = PlayerData::Coin;
    const int drawingsBefore = Drawings(*upgraded);
    const int needCoin = info.needCoin;
    const int needDrawings = info.needDrawings;
    const int hpBefore = PlayerData::HP;
    const int atkBefore = PlayerData::ATK;
    ASSERT_NO_FATAL_FAILURE(DoubleTap(kItemUpgrade));
    ASSERT_TRUE(Run([] { return game::AccountManager::Instance().ItemUpgradeData.has_value(); }));
    Settle();
    EXPECT_EQ(upgraded->level(), levelBefore + 1) << "one upgrade";
    EXPECT_EQ(PlayerData::Coin, coinsBeforeUpgrade - needCoin);
    EXPECT_EQ(Drawings(*upgraded), drawingsBefore - needDrawings);
    ASSERT_TRUE(driver.tap(kItemUse));
    EXPECT_TRUE(Run([upgradedId] { return ItemStatus(upgradedId) == kEquipped; }));
    Settle();
    EXPECT_GT(PlayerData::HP + PlayerData::ATK, hpBefore + atkBefore) << "the worn item adds to the hero";
    EXPECT_TRUE(driver.capture("/tmp/captures/journey-lobby-upgraded.png"));

    // Chapter 2, started by a double tap on Start: the hero fights with the lobby's stats, the upgraded
    // item in them; the developer's win key ends the fight.
    ASSERT_TRUE(driver.tap("Canvas/DownBtns/Tabs/battleBtnBg/battleBtn"));
    driver.advance(1.0f);
    ASSERT_NO_FATAL_FAILURE(StartTheChapter(2));
    ExpectTheLobbysStats();
    EXPECT_TRUE(driver.capture("/tmp/captures/journey-chapter2-fight.png"));
    ASSERT_NO_FATAL_FAILURE(WinByTheDevKey());
    EXPECT_EQ(PlayerData::LockLevelCount, 3);
    CloseLevelUpsAndTips();
    ExpectNoPopupOpen();

    // Chapter 3 won opens the talents, whose tutorial points at their tab; the first talent is bought by a
    // double tap, once, and shows in the next fight.
    ASSERT_NO_FATAL_FAILURE(StartTheChapter(3));
    ASSERT_NO_FATAL_FAILURE(WinByTheDevKey());
    EXPECT_EQ(PlayerData::LockLevelCount, 4);
    CloseLevelUpsAndTips();
    EXPECT_EQ(TapTutorialStep("guide_tip_talent"), "functionBtn");
    EXPECT_TRUE(Run([] { return game::GuideManager::IsDone("guide_talent"); }));
    driver.advance(1.0f);
    ASSERT_TRUE(driver.isShown("Canvas/TalentView"));
    const engine::SceneObject* talent = driver.tapAt(OpenTalentPoint());
    ASSERT_NE(talent, nullptr);
    EXPECT_EQ(talent->name().rfind("button_talent", 0), 0u) << talent->name();
    ASSERT_TRUE(Run([this] { return driver.isShown(kTalentUnlock); }));
    driver.advance(1.0f);
    const int price = std::stoi(driver.text("Canvas/TalentView/trans_unLockInfo/Info/Price/text_price"));
    const int coinsBeforeTalent = PlayerData::Coin;
    const int atkBeforeTalent = PlayerData::ATK;
    const int bonusesBefore =
        PlayerData::AttackAdd + PlayerData::HpAdd + PlayerData::BlockAdd + PlayerData::HealAdd;
    ASSERT_NO_FATAL_FAILURE(DoubleTap(kTalentUnlock));
    ASSERT_TRUE(Run([] { return http().InFlight() == 0; }));
    Settle();
    EXPECT_EQ(PlayerData::Coin, coinsBeforeTalent - price) << "one talent bought";
    EXPECT_GT(PlayerData::AttackAdd + PlayerData::HpAdd + PlayerData::BlockAdd + PlayerData::HealAdd,
              bonusesBefore);
    EXPECT_GT(PlayerData::ATK, atkBeforeTalent);
    EXPECT_TRUE(driver.capture("/tmp/captures/journey-talent.png"));

    // Chapter 4: the talent is in the hero's attack.
    ASSERT_TRUE(driver.tap("Canvas/DownBtns/Tabs/battleBtnBg/battleBtn"));
    driver.advance(1.0f);
    ASSERT_NO_FATAL_FAILURE(StartTheChapter(4));
    ExpectTheLobbysStats();
    ASSERT_NO_FATAL_FAILURE(WinByTheDevKey());
    CloseLevelUpsAndTips();
    ExpectNoPopupOpen();
    // Chapter 5 opens the gold challenge, whose tutorial leads to its first stage (left unplayed here).
    EXPECT_EQ(TapTutorialStep("guide_tip_challenge"), "Btn_ChallengeGame");
    EXPECT_EQ(TapTutorialStep("guide_tip_challenge_go"), "btn_challenge");
    EXPECT_TRUE(WaitForTutorialStep("guide_tip_challenge_level"));
    EXPECT_EQ(driver.screenPoint(kTutorialHole), driver.screenPoint(kFirstGoldStage));

    const Account kept = Account::Now();
    ASSERT_EQ(ItemLevel(upgradedId), levelBefore + 1);

    // Quit and start again: a returning player lands in the lobby with everything kept.
    NewProcess();
    // The replies the state is read from went with the process too.
    game::AccountManager::Instance().TaskData.reset();
    game::AccountManager::Instance().SignInData.reset();
    const startuptest::StartupTrace again = RunUntilScene("Lobby");
    EXPECT_EQ(again.scenes, (std::vector<std::string>{"Login", "Lobby"}));
    // The start-up asks for the sign-in, the lobby for the tasks as it opens.
    EXPECT_TRUE(game::AccountManager::Instance().SignInData.has_value());
    ASSERT_TRUE(Run([] { return game::AccountManager::Instance().TaskData.has_value(); }));
    driver.advance(1.0f);
    const Account back = Account::Now();
    EXPECT_EQ(back.coins, kept.coins);
    EXPECT_EQ(back.gems, kept.gems);
    EXPECT_EQ(back.level, kept.level);
    EXPECT_EQ(back.openChapters, 5);
    EXPECT_EQ(back.firstBoxes, kept.firstBoxes);
    EXPECT_EQ(back.items, kept.items) << "the picked heroes, the drawn item, the upgrade and what is worn";
    EXPECT_EQ(back.drawings, kept.drawings);
    EXPECT_EQ(back.signIns, 1);
    EXPECT_EQ(back.defeatTask, kTaskClaimed);
    EXPECT_EQ(back.guides, kept.guides);
    EXPECT_EQ(back.talents, kept.talents);
    EXPECT_LE(back.energy - kept.energy, 1) << "spent once; at most one point came back meanwhile";
    EXPECT_GE(back.energy, kept.energy);
    EXPECT_FALSE(driver.isShown(kHeroPick)) << "the first pick is made once";
    EXPECT_FALSE(driver.isShown(kTutorialMask)) << "no tutorial starts again";
}

}  // namespace
