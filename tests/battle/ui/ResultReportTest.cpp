// The end of a fight reported to the real reference server on a loopback
// port: a new player starts the game, reaches the first battle, and the HUD
// (over recording fakes of the battle world) reports a won or lost fight.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "account/AccountManager.h"
#include "account/HttpServerManager.h"
#include "app/scenes/GameScenes.h"
#include "battle/services/PickUpData.h"
#include "battle/ui/UIManager.h"
#include "core/data/TabManager.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/base/Log.h"
#include "engine/res/Preferences.h"
#include "engine/res/Resources.h"
#include "engine/res/Settings.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/SdkDispatcher.h"
#include "engine/testing/UiDriver.h"
#include "engine/time/Time.h"
#include "tests/account/startup/support/GameServerProcess.h"
#include "tests/account/startup/support/StartupRun.h"
#include "tests/battle/fakes/BattleFakes.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// Both paths run through the instantiated copy of the dialog prefab, which is why the name carries
// the suffix "(Clone)".
constexpr const char* kDialogText = "Canvas/ServerTipPanel(Clone)/bg/text_tip";
constexpr const char* kDialogRetry = "Canvas/ServerTipPanel(Clone)/bg/btn_Retry";
// Seconds of game time that each frame of a run advances.
constexpr float kFrame = 0.1f;

// Each test starts as a new player on an empty database and talks to a live server process, so
// SetUp returns only after the start-up has reached the battle scene. A fatal assertion in SetUp
// skips the test body but still runs TearDown. This is why the bodies can use ui, heroes and level
// without a null check.
class ResultReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(startuptest::GameServerProcess::Program()))
            << "build the reference server first";
        // The process id keeps test processes that run side by side out of each other's database.
        // Removing the folder first clears what an earlier process with the same id may have left,
        // so the player is really new.
        folder = std::filesystem::temp_directory_path() / ("battle-report-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The managers and static data outlive a single test in the process, so each is put back
        // before the start-up runs. Otherwise a chapter opened by one test would still be open in
        // the next.
        engine::Application::reset();
        engine::Resources::setRoot(std::filesystem::path(GAME_BINARY_DIR) / "assets");
        engine::Preferences::instance().useMemory();
        engine::Settings::instance().clear();
        engine::SdkDispatcher::instance().clear();
        TabManager::Reset();
        PlayerData::ResetStatics();
        GlabolData::ResetStatics();
        PickUpData::GetReward();  // nothing stored yet: the run's result starts empty
        // RunUntilStored waits for this optional to hold a value. A reply left from the test
        // before would end that wait at once.
        account().LevelClearingData.reset();
        http().SetUid("");
        ASSERT_TRUE(app::GameScenes::Register());
        UIManager::RegisterPrefab();
        ASSERT_TRUE(server.Start(folder / "game.db")) << server.Error();
        // The address can be set only after Start, because it is built from the port the server
        // then has.
        http().SetBaseUrl("http://127.0.0.1:" + std::to_string(server.Port()));
        // Run's trace does not tell whether the condition was met, so the assertion after it
        // checks the scene again.
        Run([] { return engine::SceneManager::activeScene().name() == "Game"; });
        ASSERT_EQ(engine::SceneManager::activeScene().name(), "Game");
        InstallHud();
    }
    void TearDown() override {
        // The application goes down first, while its server still answers. The folder goes last
        // because the server's database file lies in it.
        engine::Application::reset();
        server.Stop();
        std::filesystem::remove_all(folder);
    }

    static AccountManager& account() { return AccountManager::Instance(); }
    static HttpServerManager& http() { return HttpServerManager::Instance(); }

    // The battle world's stand-ins and the HUD, in the battle scene the start-up opened.
    void InstallHud() {
        // The fakes are in place before the HUD is instantiated, so its first frames already run
        // with them.
        heroes = &InstallFake<RecordingBattleHeroManager>("HeroManager");
        level = &InstallFake<RecordingLevelManager>("LevelManager");
        auto hud = engine::Prefabs::instantiate(UIManager::kHudPrefabPath);
        ASSERT_TRUE(hud);
        ui = hud->getComponent<UIManager>();
        driver.step();
        driver.step();
    }

    // A fight that ended at `seconds` with `kills` kills and `bosses` bosses down.
    void EndedFight(int seconds, int kills, int bosses) {
        // These are three of the values the report carries: EndedFight(150, 40, 0) is sent as time
        // 150, kills 40 and bosses 0. Time and boss count are written directly, while the kills go
        // through the HUD's own counting method.
        ui->passTime = seconds;
        ui->EnemyDead(kills);
        level->BossIndex = bosses;
    }

    // Steps frames of kFrame seconds until `done` returns true, with 20 s handed over as the
    // limit. Callers must check their condition again afterwards.
    startuptest::StartupTrace Run(const std::function<bool()>& done) {
        return startuptest::RunStartup(runner, driver, done, kFrame, 20s);
    }
    // Works only while LevelClearingData is empty at the call. To wait for a second report, use a
    // flag set by that report's callback instead.
    startuptest::StartupTrace RunUntilStored() {
        return Run([] { return account().LevelClearingData.has_value(); });
    }
    // Needs a stored reply: dereferencing the empty optional is undefined, so tests assert on it
    // first. It reads the latest reply, so its values change once another report is answered.
    const Reward& StoredReward() const { return account().LevelClearingData->body.reward; }

    std::filesystem::path folder;
    startuptest::GameServerProcess server;
    engine::HeadlessRunner runner;
    // Built from the runner, so it must stay declared below it: members are initialised in order
    // of declaration.
    engine::UiDriver driver{runner};
    UIManager* ui = nullptr;
    RecordingBattleHeroManager* heroes = nullptr;
    RecordingLevelManager* level = nullptr;
};

// The paths of the requests sent while `log` was capturing.
std::vector<std::string> Paths(const engine::LogCapture& log) {
    std::vector<std::string> paths;
    for (const auto& entry : log.entries()) {
        // RequestPath gives an empty string for a log line that is no request, and such lines are
        // skipped. The remaining paths keep the order in which they were sent.
        if (std::string path = startuptest::RequestPath(entry.message); !path.empty()) paths.push_back(path);
    }
    return paths;
}

// Searches the lines collected during one Run, matching any part of a message.
bool Logged(const startuptest::StartupTrace& trace, std::string_view text) {
    return std::any_of(trace.lines.begin(), trace.lines.end(), [&](const engine::LogEntry& line) {
        return line.message.find(text) != std::string::npos;
    });
}

TEST_F(ResultReportTest, AWonChapterIsReportedFillsTheRunsResultAndOpensTheNextChapter) {
    // The starting values give the later ones their meaning: one chapter open before the win, two
    // after it.
    ASSERT_EQ(PlayerData::NowSelectLevel, 1);
    ASSERT_EQ(PlayerData::LockLevelCount, 1);
    EndedFight(560, 250, 3);
    // Opened before the call so that it catches what is logged inside it. It stays open through
    // the wait below, so the later check on Paths also shows that no other request went out
    // meanwhile.
    engine::LogCapture early;
    ui->CallGameWinWindow();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(early.contains("Level_1_1_Win")) << "the victory's event waits for the reply";

    const auto trace = RunUntilStored();
    ASSERT_TRUE(account().LevelClearingData);
    EXPECT_EQ(Paths(early), (std::vector<std::string>{"/game/levelClearing"}));
    EXPECT_GT(StoredReward().gold, 0);
    EXPECT_GT(StoredReward().exp, 0);
    EXPECT_EQ(PickUpData::result, 1);
    // Compared with the reply and not with fixed numbers, so the server's reward table can change
    // without breaking the test.
    EXPECT_EQ(PickUpData::gold, StoredReward().gold);
    EXPECT_EQ(PickUpData::exp, StoredReward().exp);
    EXPECT_EQ(PickUpData::backpacks.size(), StoredReward().backpack.size());
    EXPECT_EQ(PlayerData::LockLevelCount, 2);
    EXPECT_TRUE(PlayerData::IsUnlockNewMap);
    EXPECT_TRUE(Logged(trace, "Level_1_1_Win"));
    ASSERT_FALSE(account().LevelClearingData->body.levelData.empty());
    EXPECT_EQ(account().LevelClearingData->body.levelData[0].gameResult, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the result screen keeps the fight still";
    // The joystick is hidden by scaling it to zero, not by deactivating it.
    EXPECT_FLOAT_EQ(ui->joystickScriptTrans->localScale().x, 0);

    // The server opened chapter 2: starting it is accepted.
    bool started = false;
    // The callback holds a reference to the local flag, so the test has to wait for it before
    // going on. The flag only tells that the call was answered; header code 0 tells that the
    // server accepted chapter 2.
    account().StartGame(1, 2, [&] { started = true; });
    Run([&] { return started; });
    ASSERT_TRUE(started);
    EXPECT_EQ(account().StartGameData->header.code, 0) << account().StartGameData->header.msg;
}

TEST_F(ResultReportTest, ALostFightIsReportedAtOnceAndPaysOnlyForItsKills) {
    EndedFight(150, 40, 0);
    engine::LogCapture early;
    ui->CallGameOverWindow();
    EXPECT_TRUE(early.contains("Level_1_1_Fail")) << "the defeat's event goes with the report";
    // The values stand in the order of LevelClearing's arguments: type 1, chapter 1, result 0, 150
    // s, 40 kills, 0 bosses. The last test in this file repeats the same report by hand with (1,
    // 1, 0, 150, 40, 0).
    EXPECT_TRUE(early.contains(
        "失败界面传入参数: 关卡类型 : 1 ; 当前关卡Id : 1 ; 关卡结果 : 0 ; 游戏时间 : 150 ; 杀怪数 : "
        "40 ; 击杀Boss数 : 0"));
    ui->CallGameWinWindow();         // a second ending in the same frame is not reported again
    ui->AddExp(0, 30, 2, 20, true);  // a gem landing after the end opens no choice
    driver.step();
    EXPECT_FALSE(driver.isShown("BattleHud(Clone)/lvupGO"));
    EXPECT_EQ(engine::Time::timeScale(), 0);

    const auto trace = RunUntilStored();
    ASSERT_TRUE(account().LevelClearingData);
    EXPECT_EQ(Paths(early), (std::vector<std::string>{"/game/levelClearing"})) << "reported once";
    EXPECT_EQ(PickUpData::result, 0);
    // A defeat pays gold for the 40 kills but no experience and no items, and the next chapter
    // stays locked.
    EXPECT_EQ(PickUpData::gold, StoredReward().gold);
    EXPECT_GT(PickUpData::gold, 0);
    EXPECT_EQ(PickUpData::exp, 0);
    EXPECT_TRUE(PickUpData::backpacks.empty());
    EXPECT_EQ(PlayerData::LockLevelCount, 1);
    EXPECT_FALSE(PlayerData::IsUnlockNewMap);
    ASSERT_FALSE(account().LevelClearingData->body.levelData.empty());
    EXPECT_EQ(account().LevelClearingData->body.levelData[0].survivalTime, 150);
}

TEST_F(ResultReportTest, AFailedReportShowsTheDialogAndRetrySendsTheSameValuesThatPayOnce) {
    // The base address was fixed in SetUp, so the server must come back on this same port for the
    // retry to reach it.
    const int port = server.Port();
    server.Stop();
    EndedFight(150, 40, 0);
    ui->CallGameOverWindow();
    Run([this] { return driver.tryFind(kDialogRetry) && driver.isShown(kDialogRetry); });
    ASSERT_TRUE(driver.tryFind(kDialogRetry)) << driver.dump();
    EXPECT_EQ(driver.text(kDialogText), "Request network error");
    EXPECT_FALSE(account().LevelClearingData);
    EXPECT_EQ(PickUpData::gold, 0) << "nothing is filled without a reply";

    // The same database file is opened again, so the server still knows the player and the fight
    // that was started.
    ASSERT_TRUE(server.Start(folder / "game.db", port)) << server.Error();
    ASSERT_TRUE(driver.press(kDialogRetry));
    RunUntilStored();
    ASSERT_TRUE(account().LevelClearingData);
    EXPECT_EQ(account().LevelClearingData->body.levelData.at(0).survivalTime, 150)
        << "the values sent before";
    EXPECT_EQ(PickUpData::gold, StoredReward().gold);
    EXPECT_GT(PickUpData::gold, 0);

    // The same report once more (a retry whose first reply was lost) is not paid again.
    bool answered = false;
    account().LevelClearing(1, 1, 0, 150, 40, 0, [&] { answered = true; });
    Run([&] { return answered; });
    ASSERT_TRUE(answered);
    // The second reply has replaced the first in LevelClearingData, so the zeros come from the
    // repeated report, while the first one paid gold above zero.
    EXPECT_EQ(StoredReward().gold, 0);
    EXPECT_EQ(StoredReward().exp, 0);
}

}  // namespace
}  // namespace game::testing
