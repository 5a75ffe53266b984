// Talents and merges against the reference server: the talent chain unlocks
// in order for its coins and its bonuses reach the player's attack and
// health; equipment merges one at a time and all at once, the result view
// shows before the rewards, and a fresh login finds on the server what the
// client shows.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include <unistd.h>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "app/scenes/GameScenes.h"
#include "core/data/TabManager.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/res/Preferences.h"
#include "engine/res/Resources.h"
#include "engine/res/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/SdkDispatcher.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Button.h"
#include "lobby/gear/AniSyntheticView.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/gear/EquipSyntheticView.h"
#include "lobby/gear/GearViewParts.h"
#include "lobby/gear/MainTalentItem.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/gear/RoleSyntheticView.h"
#include "lobby/gear/TalentItem.h"
#include "lobby/gear/TalentView.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "server/Database.h"
#include "tests/account/startup/support/GameServerProcess.h"
#include "tests/account/startup/support/StartupRun.h"

namespace {

using engine::SceneManager;
using namespace std::chrono_literals;

// Plays a returning player's session with the real client against a server process that keeps its
// database in a temporary folder. A first login creates the account, the server is stopped while
// rows are written straight into the database, and a second login brings the client to the lobby
// with that inventory. The tests then press buttons, run frames until the awaited change shows,
// and log in once more to compare the server's data with what the client showed before. Client
// singletons and statics are cleared before a login, so what is seen afterwards cannot be left
// over from the earlier session.
constexpr const char* kMerge = "Canvas/EquipSyntheticView";

class GearEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(startuptest::GameServerProcess::Program()))
            << "build the reference server first";
        // The process id keeps test runs at the same time apart. The folder is removed first in
        // case an earlier process with the same id left one behind.
        folder = std::filesystem::temp_directory_path() / ("gear-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Resources::setRoot(std::filesystem::path(GAME_BINARY_DIR) / "assets");
        // Preferences stay off the disk. NewProcess makes no call of its own to clear them, as
        // they stand for what a device keeps between two starts of the game.
        engine::Preferences::instance().useMemory();
        NewProcess();
    }
    // The client goes first, while the server can still answer it, and the folder last, because
    // the running server has its database in there.
    void TearDown() override {
        engine::Application::reset();
        server.Stop();
        std::filesystem::remove_all(folder);
    }

    // Stands in for a restart of the game within one test process: it clears the singletons and
    // statics a real restart would lose, then registers the scenes again. The server's base URL is
    // left alone, which OpenLobbyAgain relies on, since it comes after StartServer.
    void NewProcess() {
        engine::Application::reset();
        engine::Settings::instance().clear();
        engine::SdkDispatcher::instance().clear();
        engine::AdMediation::instance().reset();
        game::TabManager::Reset();
        game::PlayerData::ResetStatics();
        game::HttpServerManager::Instance().SetUid("");
        ASSERT_TRUE(app::GameScenes::Register());
    }
    // Runs frames until the condition holds or the limit passes, then asks the condition once more
    // for the result. It is therefore called repeatedly and should have no side effects, and a
    // state that holds only for a moment can be missed.
    bool Run(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
        startuptest::RunStartup(runner, driver, done, 0.3f, limit);
        return done();
    }
    // Used twice on the same database file, so the second server finds the account made under the
    // first. The URL is taken from the server after each start.
    void StartServer() {
        ASSERT_TRUE(server.Start(folder / "game.db")) << server.Error();
        game::HttpServerManager::Instance().SetBaseUrl(server.BaseUrl());
    }
    void OpenLobbyAgain() {
        NewProcess();
        ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Lobby"; }));
        // The scene's name can be right before its views are ready, so a second of frames runs
        // before the controller is checked.
        driver.advance(1.0f);
        ASSERT_NE(game::LobbyUIController::Instance(), nullptr) << driver.dump();
    }
    // A returning player of level 3 with coins, two genes and nine pieces of
    // equipment; returns the inventory ids by name.
    void ReachLobbyWithGear() {
        StartServer();
        // A new account lands in the Game scene rather than the lobby, so this waits for that
        // scene.
        ASSERT_TRUE(Run([] { return SceneManager::activeScene().name() == "Game"; }));
        bool marked = false;
        // Once the guide is marked as done, the next login leads to the lobby. The callback writes
        // to a local variable, so the wait below has to finish before this function goes on.
        game::AccountManager::Instance().NoviceGuide("guide_control", [&] { marked = true; });
        ASSERT_TRUE(Run([&] { return marked; }, 5s));
        // The server must be down before its database file is opened and changed from here.
        server.Stop();
        {
            // Lives only in this block, so the file is closed again before the server restarts.
            game::Database db(folder / "game.db");
            // The database is new and has seen one login, so the first row is the player's
            // account. The same holds for the update below, which has no condition.
            game::Statement& account = db.prepare("SELECT id FROM accounts");
            ASSERT_TRUE(account.step());
            const std::int64_t accountId = account.integer(0);
            // Ends the read before the writes to the same table begin.
            account.reset();
            db.prepare("UPDATE accounts SET lv = 3, gold = 100000, gene = 2").run();
            // Three necklaces for the merge by hand and three gloves for merge-all. The necklaces
            // differ in level, the gloves do not.
            const std::pair<const char*, std::pair<const char*, int>> gear[] = {
                {"main", {"NK01", 3}},   {"first", {"NK01", 1}},  {"second", {"NK01", 2}},
                {"glove1", {"GL01", 1}}, {"glove2", {"GL01", 1}}, {"glove3", {"GL01", 1}}};
            for (const auto& [name, item] : gear) {
                // Necklaces get subtype 2 and the gloves 3; a new item name with another prefix
                // would be stored as gloves.
                const int slot = std::string(item.first).starts_with("NK") ? 2 : 3;
                db.prepare(
                      "INSERT INTO inventory (account_id, item_id, type, subtype, quality, lv, status) "
                      "VALUES (?1, ?2, 2, ?3, 10, ?4, 1)")
                    .with(accountId, std::string_view(item.first), std::int64_t{slot},
                          std::int64_t{item.second})
                    .run();
                // Has to be read straight after its insert, since the next insert replaces it.
                ids[name] = static_cast<int>(db.lastInsertId());
            }
            // Two sets of three equal heroes: C002 is merged by hand, which leaves C003 for
            // merge-all.
            const std::pair<const char*, const char*> heroes[] = {{"hero", "C002"},     {"heroMat1", "C002"},
                                                                  {"heroMat2", "C002"}, {"other1", "C003"},
                                                                  {"other2", "C003"},   {"other3", "C003"}};
            for (const auto& [name, charId] : heroes) {
                db.prepare(
                      "INSERT INTO inventory (account_id, item_id, type, subtype, quality, lv, status) "
                      "VALUES (?1, ?2, 1, 1, 10, 1, 1)")
                    .with(accountId, std::string_view(charId))
                    .run();
                ids[name] = static_cast<int>(db.lastInsertId());
            }
        }
        StartServer();
        OpenLobbyAgain();
    }
    // Dereferences without a check, so it may be used only after OpenLobbyAgain has found the
    // controller.
    static game::LobbyUIController& Lobby() { return *game::LobbyUIController::Instance(); }
    // Tests wait for this together with the expected change, so the next press does not fall into
    // a request that still holds the lock.
    static bool Idle() { return !game::AccountManager::Instance().Lock; }
    // Invokes the click handlers directly, so it does not test whether the button is visible or
    // enabled. A null button fails the test but ends only this helper; the caller goes on.
    void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick().invoke();
        driver.advance(0.6f);
    }
    // Searches the merge view's own cards, not the player's list. The result is null once the item
    // was used up, so look a card up again after a merge instead of keeping its pointer.
    game::EquipItem* Copy(int itemId) {
        for (const auto& ref : Lobby().EquipSyntheticView->allEquips) {
            if (ref && ref->ItemId() == itemId) return ref.get();
        }
        return nullptr;
    }
    // The equipment the client holds: id to (item, quality).
    static std::map<int, std::pair<std::string, int>> ClientGear() {
        std::map<int, std::pair<std::string, int>> gear;
        for (const auto& ref : game::GameData::PlayerData->AllEquips) {
            // Entries of another type are skipped. Quality is stored as its number, so the map
            // compares directly with the one read from the server.
            if (auto* card = dynamic_cast<game::EquipItem*>(ref.get()))
                gear[card->ItemId()] = {card->WeaponId(), static_cast<int>(card->QualityType())};
        }
        return gear;
    }
    // Reads the backpack in LoginData, so it is meant to be called right after a new login.
    static std::map<int, std::pair<std::string, int>> ServerGear() {
        std::map<int, std::pair<std::string, int>> gear;
        for (const auto& entry : game::AccountManager::Instance().LoginData->body.gameData.backpack) {
            if (entry.type == game::LobbyUIController::kGearEntry)
                gear[entry.id] = {entry.itemId, entry.quality};
        }
        return gear;
    }

    static std::map<int, std::pair<std::string, int>> ServerItems(int type) {
        std::map<int, std::pair<std::string, int>> items;
        for (const auto& entry : game::AccountManager::Instance().LoginData->body.gameData.backpack) {
            if (entry.type == type) items[entry.id] = {entry.itemId, entry.quality};
        }
        return items;
    }
    // The hero counterpart of ClientGear, in the same shape as ServerItems so that the two compare
    // with ==.
    static std::map<int, std::pair<std::string, int>> ClientHeroes() {
        std::map<int, std::pair<std::string, int>> heroes;
        for (const auto& ref : game::GameData::PlayerData->AllRoles) {
            if (auto* card = dynamic_cast<game::RoleItem*>(ref.get()))
                heroes[card->ItemId()] = {card->CharId(), static_cast<int>(card->QualityType())};
        }
        return heroes;
    }

    std::filesystem::path folder;
    startuptest::GameServerProcess server;
    engine::HeadlessRunner runner;
    // Built from the runner, which must stay declared above it because members are initialised in
    // that order.
    engine::UiDriver driver{runner};
    // Filled by ReachLobbyWithGear: the test's own name for an item to its row id in the
    // inventory.
    std::map<std::string, int> ids;
};

TEST_F(GearEndToEndTest, TalentsUnlockInOrderForTheirBonusesAndTheServerKeepsTheChain) {
    // A failed ASSERT in the helper leaves only the helper; this wrapper stops the test as well.
    ASSERT_NO_FATAL_FAILURE(ReachLobbyWithGear());
    ASSERT_TRUE(Run(Idle, 5s));
    Lobby().OpenView(game::ViewType::Function);
    driver.advance(0.5f);
    game::TalentView& view = *Lobby().TalentView;
    game::TalentItem* first = nullptr;
    for (game::TalentItem* row : view.Rows()) {
        if (row->level == 1) first = row;
    }
    ASSERT_NE(first, nullptr);
    // The two bonuses are the totals after the step, not what the step adds, so the second step
    // repeats the 5.
    struct Step {
        int button;
        int attackAdd;
        int hpAdd;
    };
    // Level 1: attack +5, then health +30, each for its coins.
    for (const Step step : {Step{1, 5, 0}, Step{2, 5, 30}}) {
        SCOPED_TRACE(step.button);
        // Taken before the press, since the checks below compare differences and not fixed
        // amounts.
        const int coin = game::PlayerData::Coin;
        const int atk = game::PlayerData::ATK;
        const int hp = game::PlayerData::HP;
        const int attackAdd = game::PlayerData::AttackAdd;
        const int hpAdd = game::PlayerData::HpAdd;
        const int price = game::static_dna_data::GetTable(first->NodeOf(step.button))->Gold;
        Press(first->ButtonOf(step.button));
        ASSERT_TRUE(driver.isShown("Canvas/TalentView/trans_unLockInfo"));
        ASSERT_TRUE(driver.press("Canvas/TalentView/trans_unLockInfo/button_unLock"));
        // Waits for both the flag and the lock, so the coins and bonuses are read after the unlock
        // has gone through.
        ASSERT_TRUE(Run([&] { return first->Flag(step.button) == 1 && Idle(); }, 5s));
        EXPECT_EQ(game::PlayerData::Coin, coin - price);
        EXPECT_EQ(game::PlayerData::AttackAdd, step.attackAdd);
        EXPECT_EQ(game::PlayerData::HpAdd, step.hpAdd);
        // The totals a fight starts from move by the bonus.
        EXPECT_EQ(game::PlayerData::ATK - atk, step.attackAdd - attackAdd);
        EXPECT_EQ(game::PlayerData::HP - hp, step.hpAdd - hpAdd);
    }
    // A talent out of order is not open: only its information shows.
    game::TalentItem* second = nullptr;
    for (game::TalentItem* row : view.Rows()) {
        if (row->level == 2) second = row;
    }
    ASSERT_NE(second, nullptr);
    Press(second->ButtonOf(1));
    EXPECT_TRUE(driver.isShown("Canvas/TalentView/trans_lockInfo"));
    EXPECT_FALSE(driver.isShown("Canvas/TalentView/trans_unLockInfo"));
    // Closes the locked talent's panel before the core talent's panel is opened.
    ASSERT_TRUE(driver.press("Canvas/TalentView/button_closeInfo"));
    // The lowest core talent, after a general selection, for a gene.
    game::MainTalentItem* core = nullptr;
    for (game::MainTalentItem* node : view.CoreNodes()) {
        if (node->OrderId == game::MainTalentItem::kLowestCore) core = node;
    }
    ASSERT_NE(core, nullptr);
    Press(core->button_mainTalent.get());
    ASSERT_TRUE(driver.press("Canvas/TalentView/trans_unLockInfo/button_unLock"));
    // The value 1 means unlocked here, whatever the field's name suggests.
    ASSERT_TRUE(Run([&] { return core->isLock == 1 && Idle(); }, 5s));
    const int coin = game::PlayerData::Coin;

    // A fresh login: the server holds the chain, the coins, and the bonuses come back.
    OpenLobbyAgain();
    const auto& talent = game::AccountManager::Instance().LoginData->body.gameData.talent;
    // Two general talents were bought above, and one of the two genes written to the database went
    // to the core talent. The core entry holds the node's EvolveId, not its order id.
    EXPECT_EQ(talent.general, 2);
    EXPECT_EQ(talent.core, game::static_dna_data::GetTable(game::MainTalentItem::kLowestCore)->EvolveId);
    EXPECT_EQ(talent.gene, 1);
    EXPECT_EQ(game::PlayerData::Coin, coin);
    Lobby().OpenView(game::ViewType::Function);
    driver.advance(0.5f);
    // NewProcess has reset the statics, so these totals must have been built again from the
    // talents in the login data. They are read once the talent view is open.
    EXPECT_EQ(game::PlayerData::AttackAdd, 5);
    EXPECT_EQ(game::PlayerData::HpAdd, 30);
}

TEST_F(GearEndToEndTest, EquipmentMergesOneAtATimeAndAllAtOnceAndTheServerAgrees) {
    ASSERT_NO_FATAL_FAILURE(ReachLobbyWithGear());
    ASSERT_TRUE(Run(Idle, 5s));
    game::GearViewParts::OpenWithoutTabBar(game::ViewType::EquipSyn);
    driver.advance(0.5f);
    game::EquipSyntheticView& view = *Lobby().EquipSyntheticView;
    ASSERT_TRUE(Copy(ids["main"]) && Copy(ids["first"]) && Copy(ids["second"]));
    // The first card pressed is the one that is kept and raised; the next two are used up as
    // materials.
    Press(Copy(ids["main"])->Btn_click.get());
    Press(Copy(ids["first"])->Btn_click.get());
    Press(Copy(ids["second"])->Btn_click.get());
    driver.step();
    ASSERT_TRUE(driver.press(std::string(kMerge) + "/btn_comp"));
    ASSERT_TRUE(Run([&] { return view.obj_comp->activeSelf(); }, 5s));
    // Runs just past the time the result stays up, so the rewards are open and the result is
    // closed.
    driver.advance(game::SyntheticViewParts::kResultSeconds + 0.1f);
    EXPECT_TRUE(driver.isShown("Canvas/RewardOnLobbyPanel"));
    EXPECT_FALSE(view.obj_comp->activeSelf());
    ASSERT_NE(Copy(ids["main"]), nullptr);
    EXPECT_EQ(Copy(ids["main"])->QualityType(), game::QualityType::Q20);
    EXPECT_EQ(Copy(ids["first"]), nullptr);
    // Checked with count because [] on a map adds a missing id. Below, a missing item would read
    // as quality 0 and fail against 20.
    EXPECT_EQ(ClientGear().count(ids["second"]), 0u);
    EXPECT_EQ(ClientGear()[ids["main"]].second, 20);
    // Hides the panel by hand, or the later check that the rewards wait for the result view would
    // find it still open.
    Lobby().RewardOnLobbyPanel->sceneObject().setActive(false);

    // Merge-all: the three gloves become one of the next quality; the result
    // view plays before the rewards, then leads back.
    EXPECT_TRUE(view.btn_syn->interactable());
    ASSERT_TRUE(driver.press(std::string(kMerge) + "/btn_syn"));
    ASSERT_TRUE(Run([this] { return driver.isShown("Canvas/AniSyntheticView"); }, 5s));
    // Checked before the clip time has passed; the rewards may appear only after it.
    EXPECT_FALSE(driver.isShown("Canvas/RewardOnLobbyPanel"));
    driver.advance(game::AniSyntheticView::kClipSeconds + 0.2f);
    EXPECT_TRUE(driver.isShown("Canvas/RewardOnLobbyPanel"));
    EXPECT_TRUE(Lobby().AniSyntheticView->isEquip);
    ASSERT_TRUE(driver.press("Canvas/AniSyntheticView/btn_exit"));
    driver.advance(0.3f);
    EXPECT_TRUE(driver.isShown(kMerge));
    const auto client = ClientGear();
    int gloves20 = 0;
    // Counts by item and quality, not by id, so it does not matter which of the three gloves
    // survives.
    for (const auto& [id, item] : client) gloves20 += item == std::make_pair(std::string("GL01"), 20) ? 1 : 0;
    EXPECT_EQ(gloves20, 1);

    // A fresh login finds the same equipment on the server.
    OpenLobbyAgain();
    // Compared with the map taken before the new login: first what the server stored, then the
    // cards the client builds from it. Comparing whole maps also catches a material that is still
    // there.
    EXPECT_EQ(ServerGear(), client);
    EXPECT_EQ(ClientGear(), client);
}

TEST_F(GearEndToEndTest, HeroesMergeOneAtATimeAndAllAtOnceAndTheServerAgrees) {
    ASSERT_NO_FATAL_FAILURE(ReachLobbyWithGear());
    ASSERT_TRUE(Run(Idle, 5s));
    game::GearViewParts::OpenWithoutTabBar(game::ViewType::RoleSyn);
    driver.advance(0.5f);
    game::RoleSyntheticView& view = *Lobby().RoleSyntheticView;
    // Does for heroes what Copy does for equipment, and likewise gives null for one that was used
    // up.
    auto copy = [&view](int itemId) -> game::RoleItem* {
        for (const auto& ref : view.allRoles) {
            if (ref && ref->ItemId() == itemId) return ref.get();
        }
        return nullptr;
    };
    ASSERT_TRUE(copy(ids["hero"]) && copy(ids["heroMat1"]) && copy(ids["heroMat2"]));
    // The order counts: the hero to keep is pressed first, then its two materials.
    for (const char* name : {"hero", "heroMat1", "heroMat2"}) Press(copy(ids[name])->btn_click.get());
    driver.step();
    ASSERT_TRUE(driver.press("Canvas/RoleSyntheticView/btn_comp"));
    ASSERT_TRUE(Run([&] { return view.obj_comp->activeSelf(); }, 5s));
    driver.advance(game::SyntheticViewParts::kResultSeconds + 0.1f);
    ASSERT_NE(copy(ids["hero"]), nullptr);
    EXPECT_EQ(copy(ids["hero"])->QualityType(), game::QualityType::Q20);
    EXPECT_EQ(copy(ids["heroMat1"]), nullptr);
    EXPECT_EQ(ClientHeroes().count(ids["heroMat2"]), 0u);
    // As with equipment, the panel must be gone before merge-all, or the later check for it would
    // pass on the old one.
    Lobby().RewardOnLobbyPanel->sceneObject().setActive(false);

    // Merge-all takes the three others; the result leads back to the hero screen.
    ASSERT_TRUE(driver.press("Canvas/RoleSyntheticView/btn_syn"));
    ASSERT_TRUE(Run([this] { return driver.isShown("Canvas/AniSyntheticView"); }, 5s));
    driver.advance(game::AniSyntheticView::kClipSeconds + 0.2f);
    EXPECT_TRUE(driver.isShown("Canvas/RewardOnLobbyPanel"));
    // Tells the shared result view that heroes were merged, so its exit leads to the hero merge
    // and not to the equipment one.
    EXPECT_FALSE(Lobby().AniSyntheticView->isEquip);
    ASSERT_TRUE(driver.press("Canvas/AniSyntheticView/btn_exit"));
    driver.advance(0.3f);
    EXPECT_TRUE(driver.isShown("Canvas/RoleSyntheticView"));
    const auto client = ClientHeroes();
    int merged = 0;
    for (const auto& [id, hero] : client) merged += hero == std::make_pair(std::string("C003"), 20) ? 1 : 0;
    EXPECT_EQ(merged, 1);

    OpenLobbyAgain();
    // Whole maps are compared, so heroes used up in either merge must be gone from the server too.
    EXPECT_EQ(ServerItems(game::LobbyUIController::kHeroEntry), client);
}

}  // namespace
