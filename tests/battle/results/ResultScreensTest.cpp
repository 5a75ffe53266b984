// The victory and defeat screens on the game's own tables and art, with the
// battle's services faked: what they show, their reveal on real time while
// the fight stays paused, and the way back to the lobby.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "battle/results/GameOverPanel.h"
#include "battle/results/GameWinPanel.h"
#include "battle/results/ResultRewards.h"
#include "battle/services/PickUpData.h"
#include "core/data/TabManager.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/gfx/Sprite.h"
#include "engine/res/Resources.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/UiDriver.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/shell/LobbyScene.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardIconFactory.h"
#include "lobby/shell/RwardItem.h"
#include "tests/battle/fakes/BattleFakes.h"
#include "tests/engine/app/EngineFixture.h"

namespace game {
namespace {

// The same subtype numbers mark gear and drawings, and they are also the keys of the drawing
// totals in PropsData.
constexpr int kNecklace = 2;
constexpr int kBelt = 4;

Backpack Drawing(int subtype, int amount) {
    Backpack entry;
    entry.type = LobbyUIController::kDrawingEntry;
    entry.subtype = subtype;
    entry.amount = amount;
    return entry;
}

// Every call gives an identical entry, id included. The victory test puts two of them in the loot
// and expects both to be shown, so equal gear must not be merged.
Backpack Gear() {
    Backpack entry;
    entry.type = LobbyUIController::kGearEntry;
    entry.id = 77;
    entry.itemId = "NK01";
    entry.lv = 3;
    entry.amount = 1;
    entry.subtype = kNecklace;
    entry.quality = 20;
    return entry;
}

// The card and icon frames, as the battle scene's UIData sets them.
UIConst::SpriteArray Sprites(const std::string& prefix, int first, int count) {
    UIConst::SpriteArray sprites;
    // The second argument is the first file number and the third is how many follow:
    // ("Sprite/slot_icon_", 1, 6) loads slot_icon_1 to slot_icon_6. The order matters, since the
    // array is read by index.
    for (int i = first; i < first + count; ++i)
        sprites.push_back(engine::Sprites::load(prefix + std::to_string(i)));
    return sprites;
}

class ResultScreensTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::setRoot(std::string(GAME_BINARY_DIR) + "/assets");
        // The static makes the tables load once per process, and later tests reuse the result. If
        // loading failed, the assertion ends SetUp and the test body is not run, for every test of
        // this fixture.
        static const bool loaded = TabManager::ThreadLoad();
        ASSERT_TRUE(loaded) << "build the game's tables first";
        // The statics are reset before the level and the hero are chosen below, so those choices
        // stand.
        PlayerData::ResetStatics();
        GameData::PlayerData = std::make_unique<PlayerData>();
        PlayerData::NowSelectLevel = 3;
        PlayerData::NowUseRoleCharId = "C002";
        // Loot is held in statics too. Clearing it here keeps one test's gold and items from
        // showing up in the next one's result screen.
        PickUpData::gold = 0;
        PickUpData::exp = 0;
        PickUpData::backpacks.clear();
        UIConst::InitSprites(Sprites("Sprite/quality_bg_", 0, 12), Sprites("Sprite/slot_icon_", 1, 6),
                             Sprites("Sprite/slot_bg_", 0, 6), Sprites("Sprite/quality_dot_", 0, 5),
                             Sprites("Sprite/quality_lock_", 0, 5), {});
        // Show() and the reward list instantiate these prefabs by path, so they are registered
        // before any test body runs.
        RewardIconFactory::RegisterPrefab();
        EquipItem::RegisterPrefab();
        GameOverPanel::RegisterPrefab();
        GameWinPanel::RegisterPrefab();
        // The lobby is a bare canvas under the real scene's name: these tests check that the game
        // gets there, not what it shows.
        engine::SceneManager::registerScene(std::string(LobbyScene::kSceneName),
                                            [] { engine::widgets::canvas("Canvas"); });
        // The builder runs at every load of "Game", and some tests load it several times. It
        // captures this, so it may only run while the fixture lives.
        engine::SceneManager::registerScene("Game", [this] {
            engine::Transform& canvas = engine::widgets::canvas("Canvas").transform();
            // Renewed at every load, because the previous canvas belonged to the scene that was
            // replaced.
            parent = &canvas;
            // On a second load the services are still there. Making them again would install a
            // second set and lose the log and the values a test has set.
            if (battleUI) return;
            // The battle's services outlive the scene change, so a test reads them in the lobby.
            engine::SceneObject& services = engine::SceneObject::create("Services");
            engine::SceneManager::dontDestroyOnLoad(services);
            battleUI = &services.addComponent<testing::RecordingBattleUI>();
            battleUI->Install();
            game = &services.addComponent<testing::RecordingGameManager>();
            game->Install();
        });
        engine::SceneManager::loadScene("Game");
        ui.step();
        engine::Time::setTimeScale(0);  // the report paused the fight
    }
    void TearDown() override {
        // The time scale is global, so the pause is lifted before anything else is taken down.
        engine::Time::setTimeScale(1);
        AccountManager::Instance().LevelClearingData.reset();
        EngineFixture::TearDown();
        // The player data stays alive until the engine fixture is down, so objects destroyed there
        // can still read it.
        GameData::PlayerData.reset();
        PlayerData::ResetStatics();
    }
    // The screen shown empty by the report, then filled once the reply is in.
    template <class T>
    T& Show() {
        const engine::Ref<engine::SceneObject> screen = engine::Prefabs::instantiate(T::kPrefabPath, parent);
        // The tests address widgets as "Canvas/GameOverPanel/...", so the instance must carry the
        // panel's root name.
        screen->setName(T::kRootName);
        screen->setActive(true);
        // A frame passes between showing the panel and Init(), as in the game, where the reply
        // arrives later. Data that Init() reads must be set before Show() is called.
        ui.step();
        T* panel = screen->getComponent<T>();
        panel->Init();
        return *panel;
    }
    // Puts a server reply where the panels look for it. A test that never calls this runs with no
    // reply at all, which is not the same as a reply with an empty level list.
    static void Reply(std::vector<LevelData> levels) {
        LevelClearingData reply;
        reply.body.levelData = std::move(levels);
        AccountManager::Instance().LevelClearingData = reply;
    }
    void Capture(const std::string& name) {
        // The folder is created if needed, so the capture does not fail on a fresh machine. A
        // failed capture is reported, but the test goes on.
        std::filesystem::create_directories("/tmp/captures");
        EXPECT_TRUE(ui.capture("/tmp/captures/chapters-" + name + ".png"));
    }
    std::string ActiveScene() const { return engine::SceneManager::activeScene().name(); }

    // These three stay null until the "Game" scene has been built, which SetUp does before the
    // test body starts.
    engine::Transform* parent = nullptr;
    testing::RecordingBattleUI* battleUI = nullptr;
    testing::RecordingGameManager* game = nullptr;
    engine::UiDriver ui{runner};
};

TEST_F(ResultScreensTest, RewardListShowsExperienceGoldDrawingsAndGearAndSetsTheDrawingTotals) {
    // The starting totals differ from the reward on purpose. Belts go from 1 to 3 and necklaces
    // from 5 to 2, so the reward's amount replaces the total; adding would give 4 and 7.
    PlayerData::PropsData.changeDrawings(kBelt, 1);
    PlayerData::PropsData.changeDrawings(kNecklace, 5);
    Reward reward;
    reward.gold = 5;
    reward.exp = 30;
    // Belts are listed before necklaces and end up after them, so the icons do not follow the
    // input order. Subtype 9 has no icon of its own and is expected under key 0.
    reward.backpack = {Drawing(kBelt, 3), Drawing(kNecklace, 2), Drawing(9, 4), Gear()};
    engine::SceneObject& list = engine::widgets::object("List", *parent);
    ResultRewards::ShowRewardItem(reward, RewardIconFactory::kPrefabPath, EquipItem::kPrefabPath,
                                  list.transform());

    struct Icon {
        int key;
        int number;
    };
    const std::vector<Icon> icons = {{14, 30}, {3, 5}, {8, 2}, {6, 3}, {0, 4}};
    // Five icons plus one piece of gear. This is an assertion that stops the test, because the
    // children are fetched by index below.
    ASSERT_EQ(list.transform().childCount(), static_cast<int>(icons.size()) + 1) << ui.dump();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* icon =
            list.transform().child(static_cast<int>(i))->sceneObject().getComponent<RwardItem>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->ItemId(), icons[i].key);
        EXPECT_EQ(icon->Number(), icons[i].number);
    }
    // Gear comes after all the icons, and as an EquipItem instead of a RwardItem.
    EXPECT_NE(list.transform().child(5)->sceneObject().getComponent<EquipItem>(), nullptr);
    EXPECT_EQ(PlayerData::PropsData.GetDrawingsNumber(kBelt), 3);
    EXPECT_EQ(PlayerData::PropsData.GetDrawingsNumber(kNecklace), 2);
    EXPECT_TRUE(GameData::PlayerData->AllEquips.empty());  // shown only, not added
}

TEST_F(ResultScreensTest, DefeatCountsTheScoreDownAndTheGoldUpThenGoesBackToTheLobby) {
    battleUI->deadNum = 37;
    // In seconds: 150 is 2 * 60 + 30, shown as "02:30".
    battleUI->passTime = 150;
    PickUpData::gold = 120;
    PickUpData::backpacks = {Gear()};
    // With the flag at 1 the first defeat counts as seen, so the tutorial hand stays hidden.
    PlayerData::NoviceGuide["guide_1stdefeat"] = 1;
    // The entry is for level 3, the one selected in SetUp, and its 125 seconds are the best time,
    // shown as "02:05".
    Reply({{3, 0, 125, "[0,0,0]"}});
    Show<GameOverPanel>();
    const std::string at = "Canvas/GameOverPanel/BG/";
    EXPECT_EQ(ui.text(at + "ScoreBG/scoreValue"), "37");
    EXPECT_EQ(ui.text(at + "ScoreBG/coinValue"), "0");
    EXPECT_EQ(ui.text(at + "Text_Time/finalTime"), "02:30");
    EXPECT_EQ(ui.text(at + "BestTimeBG/bestTime"), "02:05");
    EXPECT_EQ(ui.text(at + "Text_Level/level"), "3");
    EXPECT_FALSE(ui.isShown("Canvas/GameOverPanel/okBtn"));
    EXPECT_FALSE(ui.isShown("Canvas/GameOverPanel/guide"));

    ui.advance(2.0f);  // the counters started at 1.7 s
    // At 2.0 s the counters have run for 0.3 s, so the score must have left 37 without having
    // reached 0. The exact value depends on the frame steps and is not pinned.
    const int score = std::stoi(ui.text(at + "ScoreBG/scoreValue"));
    EXPECT_GT(score, 0);
    EXPECT_LT(score, 37);
    ui.advance(2.0f);
    EXPECT_EQ(ui.text(at + "ScoreBG/scoreValue"), "0");
    EXPECT_EQ(ui.text(at + "ScoreBG/coinValue"), "120");
    EXPECT_TRUE(ui.find(at + "Reward/content").transform().child(0)->sceneObject().activeInHierarchy());
    // The whole reveal ran with the fight still paused, so the panel must not have restored the
    // time scale to get its animation going.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Capture("defeat");

    ASSERT_TRUE(ui.press("Canvas/GameOverPanel/okBtn"));
    // The result of this press is ignored, as the button may or may not still accept it. What
    // counts is that EndGame is logged once.
    ui.press("Canvas/GameOverPanel/okBtn");  // a second tap changes nothing
    ui.advance(1.0f);
    EXPECT_EQ(game->log.count("EndGame"), 1);
    EXPECT_EQ(ActiveScene(), LobbyScene::kSceneName);
}

TEST_F(ResultScreensTest, AReplyWithoutLevelsOrItemsShowsWhatItHasAndStillLeads) {
    struct Case {
        bool win;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win ? "victory" : "defeat");
        // The first case ends in the lobby, so each case loads the battle scene again and gets an
        // empty canvas.
        engine::SceneManager::loadScene("Game");
        ui.step();
        // Here a reply did arrive, but with no level in it, and SetUp left the loot empty.
        Reply({});
        if (c.win) {
            Show<GameWinPanel>();
            ui.advance(4.0f);
            // The button is pressed only after the 4 seconds of the opening reveal; a failure
            // prints the panel's tree.
            ASSERT_TRUE(ui.press("Canvas/GameWinPanel/winPanel/getBtn")) << ui.dump("Canvas/GameWinPanel");
            ui.advance(1.5f);
            // With no items to reveal, the closing hint must still appear, or the player would be
            // stuck on this page.
            EXPECT_TRUE(ui.isShown("Canvas/GameWinPanel/getRewardPanel/tipInfo"));
            ASSERT_TRUE(ui.press("Canvas/GameWinPanel/getRewardPanel/okBtn"));
        } else {
            Show<GameOverPanel>();
            // Without a record for the level the best time falls back to zero.
            EXPECT_EQ(ui.text("Canvas/GameOverPanel/BG/BestTimeBG/bestTime"), "00:00");
            ui.advance(3.0f);
            ASSERT_TRUE(ui.press("Canvas/GameOverPanel/okBtn"));
        }
        ui.advance(1.0f);
        EXPECT_EQ(ActiveScene(), LobbyScene::kSceneName);
    }
}

TEST_F(ResultScreensTest, FirstDefeatShowsTheTutorialHandAndLaterOnesDoNot) {
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        // A fresh scene for each flag, so the path cannot match the panel left by the previous
        // round.
        engine::SceneManager::loadScene("Game");
        ui.step();
        // Set before Show(), because the panel decides about the hand when it is initialised.
        PlayerData::NoviceGuide["guide_1stdefeat"] = flag;
        Show<GameOverPanel>();
        EXPECT_EQ(ui.isShown("Canvas/GameOverPanel/guide"), flag == 0);
    }
}

TEST_F(ResultScreensTest, VictoryRevealsTheHeroAndScoreThenGetRevealsTheRewardsAndSkipShowsTheRest) {
    battleUI->deadNum = 212;
    PickUpData::gold = 340;
    PickUpData::exp = 60;
    PickUpData::backpacks = {Drawing(kBelt, 2), Drawing(kNecklace, 1), Gear(), Gear()};
    PlayerData::NoviceGuide["guide_1stdefeat"] = 1;
    Show<GameWinPanel>();
    const std::string page = "Canvas/GameWinPanel/winPanel/";
    EXPECT_TRUE(ui.isShown("Canvas/GameWinPanel/fx_Victory"));
    // The victory effect plays alone first. By 5 seconds it has given way to the page, and the
    // counters have finished.
    EXPECT_FALSE(ui.isShown("Canvas/GameWinPanel/winPanel"));
    ui.advance(5.0f);
    EXPECT_FALSE(ui.isShown("Canvas/GameWinPanel/fx_Victory"));
    // The page holds a figure per hero and shows only the one picked in SetUp.
    EXPECT_TRUE(ui.isShown(page + "Role/C002"));
    EXPECT_FALSE(ui.isShown(page + "Role/C001"));
    EXPECT_EQ(ui.text(page + "ScoreBG/scoreValue"), "0");
    EXPECT_EQ(ui.text(page + "ScoreBG/coinValue"), "340");
    EXPECT_TRUE(ui.isShown(page + "getBtn"));
    Capture("victory");

    ASSERT_TRUE(ui.press(page + "getBtn"));
    const std::string list = "Canvas/GameWinPanel/getRewardPanel/rewardItems";
    // The reference points into the battle scene, so it must not be used after okBtn leads to the
    // lobby.
    const engine::Transform& items = ui.find(list).transform();
    // Experience, gold, two drawings and two pieces of gear. All six exist at once, and the reveal
    // only switches them on one by one.
    ASSERT_EQ(items.childCount(), 6);
    // This adds up to 1.40 s. Steps are 0.15 s apart after a wait of 1.05 s, so the second came at
    // 1.35 s and the third is due at 1.50 s.
    ui.advance(1.05f + 0.15f * 2 + 0.05f);  // two steps in
    auto shown = [&items] {
        int n = 0;
        // Counts each item's own switch, so the result does not depend on whether its parents are
        // visible.
        for (int i = 0; i < items.childCount(); ++i) n += items.child(i)->sceneObject().activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 2);
    ASSERT_TRUE(ui.press("Canvas/GameWinPanel/getRewardPanel/skipBtn"));
    // No time passes between the press and this check, so skipping must show the rest at once.
    EXPECT_EQ(shown(), 6);
    EXPECT_FALSE(ui.isShown("Canvas/GameWinPanel/getRewardPanel/skipBtn"));
    // Another second gives a reveal still under way the chance to change the list; the count must
    // hold.
    ui.advance(1.0f);
    EXPECT_EQ(shown(), 6);
    EXPECT_TRUE(ui.isShown("Canvas/GameWinPanel/getRewardPanel/tipInfo"));
    Capture("victory-rewards");
    ASSERT_TRUE(ui.press("Canvas/GameWinPanel/getRewardPanel/okBtn"));
    ui.advance(1.0f);
    // The services survived the scene change, so the log can still be read here.
    EXPECT_EQ(game->log.count("EndGame"), 1);
    EXPECT_EQ(ActiveScene(), LobbyScene::kSceneName);
}

}  // namespace
}  // namespace game
