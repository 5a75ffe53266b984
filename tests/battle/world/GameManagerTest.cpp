/*
 * Checks how the battle's manager starts, counts, wins, leaves and restarts a fight, with the
 * hero, spawner, interface and joystick replaced by objects that log their calls. Creating the
 * manager runs the start, so each test sets its chapter, preferences and globals first and reads
 * the logs afterwards. Globals, preferences and the manager instance are shared by the whole
 * process, which is why the fixture wipes the preferences on both sides of a test and a test that
 * makes two managers must mind the first one.
 */
#include "battle/world/GameManager.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/res/Preferences.h"
#include "engine/scene/BuildScope.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "tests/battle/world/DirectorFixture.h"

namespace game::testing {
namespace {

class GameManagerTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // The in-memory store keeps the saved hero away from real preferences. It is also emptied,
        // since a "HERO" left by an earlier test would change which hero the start picks.
        engine::Preferences::instance().useMemory();
        engine::Preferences::instance().deleteAll();
        Round boss;
        boss.eventWave = 1;
        // Seven rounds with bosses at positions 1, 3 and 5 counted from zero. The ordinary round
        // at the end shows whether the third win stops the advance.
        SetChapter({{4}, boss, {4}, boss, {4}, boss, {4}});
    }
    void TearDown() override {
        engine::Preferences::instance().deleteAll();
        DirectorFixture::TearDown();
    }

    // The scene's last object: its creation runs the whole start.
    GameManager& MakeGameManager() {
        engine::SceneObject& object = engine::SceneObject::create("GameManager");
        return object.addComponent<GameManager>();
    }
};

// The order of the cases matters: the second writes "HERO", and nothing deletes it inside the
// loop, so the case without a saved hero has to come first and falls back to hero 5.
TEST_F(GameManagerTest, TheFightStartsWithTheSavedHeroTheFightsTimeScaleAndTheFirstRound) {
    struct Case {
        const char* what;
        int savedHero;  // 0: none saved
        int hero;
    };
    const Case cases[] = {{"no saved hero", 0, 5}, {"hero 3 saved", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.savedHero) engine::Preferences::instance().setInt("HERO", c.savedHero);
        // Neither value is what the start should leave by chance: the engine's time scale has to
        // become this 2, and the speed level has to drop from 5 to 0.
        GlabolData::GameTimeScale = 2;
        GlabolData::MoveSpeedLv = 5;
        // Entries from the previous case would otherwise satisfy the checks on the first call and
        // on the spawned monsters.
        hero->log.clear();
        ui->log.clear();
        spawner->monsters.clear();

        GameManager& gm = MakeGameManager();
        EXPECT_TRUE(gm.FightStarted());
        EXPECT_EQ(hero->log.calls, std::vector<std::string>{"InsHero(" + std::to_string(c.hero) + ")"});
        EXPECT_EQ(ui->log.calls.front(), "LaunchUILogic()");
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
        EXPECT_EQ(GlabolData::MoveSpeedLv, 0);
        EXPECT_EQ(gm.enemyDeadNum, 0);
        EXPECT_EQ(IGameManager::Instance(), &gm);
        EXPECT_FALSE(spawner->monsters.empty());  // round 1's first wave comes at once
        // A manager still registered would make the next one remove itself. The director survives
        // the loop, so its timers and routines are stopped too, and one frame lets the destruction
        // go through.
        engine::destroy(gm.sceneObject());
        level->cancelInvoke();
        level->stopAllRoutines();
        runner.step();
    }
}

// The interface gets the running total, not a step of one: three kills report 1, 2 and 3. After
// BeginFight the next kill reports 1 again instead of 4.
TEST_F(GameManagerTest, KillsCountUpByOneAndANewFightStartsFromZero) {
    GameManager& gm = MakeGameManager();
    for (int kill = 1; kill <= 3; ++kill) gm.EnemyDead();
    EXPECT_EQ(ui->log.count("EnemyDead"), 3);
    EXPECT_TRUE(ui->log.contains("EnemyDead(1)"));
    EXPECT_TRUE(ui->log.contains("EnemyDead(3)"));
    EXPECT_EQ(ui->deadNum, 3);
    gm.BeginFight();
    EXPECT_EQ(gm.enemyDeadNum, 0);
    gm.EnemyDead();
    EXPECT_EQ(ui->deadNum, 1);
}

TEST_F(GameManagerTest, EachBossDeathClearsTheFieldAndTheThirdWinsTheFight) {
    GameManager& gm = MakeGameManager();
    for (int boss = 1; boss <= 3; ++boss) {
        SCOPED_TRACE(boss);
        Advance(10);
        ASSERT_TRUE(level->isBossFight);
        // The logs are emptied just before each death, so front() is the first reaction to that
        // boss. The log capture is new in each pass as well, which ties "GameFinish" to the third
        // death alone.
        spawner->log.clear();
        ui->log.clear();
        joystick->log.clear();
        engine::LogCapture log;
        gm.OnBossDead();
        EXPECT_EQ(spawner->log.calls.front(), "ClearAllEnemies()");
        EXPECT_EQ(ui->log.calls.front(), "OnBossDead()");
        EXPECT_EQ(joystick->log.calls, std::vector<std::string>{"CancleLimit()"});
        EXPECT_EQ(level->BossIndex, boss);
        EXPECT_EQ(ui->log.contains("CallGameWinWindow()"), boss == 3);
        EXPECT_EQ(log.contains("GameFinish"), boss == 3);
    }
    // 5 is the position of the third boss round, so the win leaves the index there and the last
    // ordinary round is not entered.
    EXPECT_EQ(level->curIndex, 5);
}

TEST_F(GameManagerTest, LeavingClearsTheFightAndRestartingReloadsTheBattleScene) {
    int gameLoads = 0;
    engine::SceneManager::registerScene("Game", [&] { ++gameLoads; });
    GameManager& gm = MakeGameManager();
    engine::SceneObject& target = engine::SceneObject::create("Tweened");
    float value = 0;
    // A tween of ten seconds that cannot end by itself here, so a count of zero after EndGame
    // means it was killed.
    engine::tween::to([&] { return value; }, [&](float v) { value = v; }, 1.0f, 10).setTarget(target);

    gm.EndGame();
    EXPECT_EQ(spawner->log.calls.back(), "ClearAllEntities()");
    EXPECT_EQ(hero->log.calls.back(), "DestroyHero()");
    EXPECT_EQ(ui->log.calls.back(), "ClearBoss()");
    EXPECT_EQ(engine::TweenManager::instance().activeCount(), 0);
    // A requested scene load takes effect in a later frame. Stepping here shows that leaving asks
    // for none, while the restart below loads once.
    runner.step();
    EXPECT_EQ(gameLoads, 0);

    // Starts from a stopped clock, as after a pause, so that the 1 expected below must come from
    // RestartGame.
    engine::Time::setTimeScale(0);
    spawner->log.clear();
    engine::LogCapture log;
    gm.RestartGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(spawner->log.calls, std::vector<std::string>{"ClearAllEntities()"});
    EXPECT_TRUE(log.contains("重新开局" + std::string(44, '~')));
    runner.step();
    EXPECT_EQ(gameLoads, 1);
}

TEST_F(GameManagerTest, ADirectorWithoutRoundsStopsTheStartWithAnErrorOnScreen) {
    SetChapter({});
    engine::Canvas& canvas = engine::widgets::canvas("Canvas");
    engine::Text& error = engine::widgets::text("Error", canvas.transform(), {0, 0}, {800, 200}, "", 40);
    error.sceneObject().setActive(false);
    engine::LogCapture log;
    // A pointer, because the manager is created inside the build scope but inspected after the
    // scope has closed and the start has run.
    GameManager* made = nullptr;
    {
        engine::BuildScope build;  // as the scene does: bound before the manager wakes
        made = &engine::SceneObject::create("GameManager").addComponent<GameManager>();
        made->textError = &error;
    }
    GameManager& gm = *made;
    EXPECT_FALSE(gm.FightStarted());
    EXPECT_TRUE(error.sceneObject().activeSelf());
    EXPECT_NE(error.text().find("No rounds for map 20"), std::string::npos);
    EXPECT_TRUE(hero->log.calls.empty());
    EXPECT_TRUE(ui->log.calls.empty());
    EXPECT_TRUE(spawner->log.calls.empty());
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "No rounds for map 20"));
}

TEST_F(GameManagerTest, ASecondGameManagerRemovesItselfAndStartsNothing) {
    GameManager& first = MakeGameManager();
    hero->log.clear();
    GameManager& second = MakeGameManager();
    // No frame has run since the creation, so the second object is only marked for destruction and
    // its reference can still be read.
    EXPECT_TRUE(second.sceneObject().destroyRequested());
    EXPECT_TRUE(hero->log.calls.empty());
    EXPECT_EQ(IGameManager::Instance(), &first);
}

}  // namespace
}  // namespace game::testing
