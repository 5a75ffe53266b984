/*
 * Checks how a fight is read from its tables and played against the clock. A test selects a map of
 * the shipped data or writes a short chapter with SetChapter, and this has to happen before
 * InitLogKeepers or StartFight reads the rows. Advance then runs the fight, and the tests read the
 * outcome from the recorded monsters with their spawn times, from the logs of the interface and
 * the game, and from the level manager's own counters. Bosses do not die by themselves here, so
 * the tests report each death by hand. Round indexes count from 0, while the comments count rows
 * from 1.
 */
#include "battle/world/LevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "tests/battle/world/DirectorFixture.h"

namespace game::testing {
namespace {

using LevelManagerTest = DirectorFixture;

// Seconds by which a spawn may miss its computed time, since waves come on frames and not at exact
// moments.
constexpr float kFrameSlack = 0.05f;

TEST_F(LevelManagerTest, RoundsAndMapComeFromTheDirectorOfTheMapKindAndId) {
    struct Case {
        int kind, id;
        std::size_t rounds;
        int mapKind, mapId;
    };
    // Chapter 1 and gold-challenge stage 1 of the shipped data (the challenge
    // tables carry one column more, which would shift MapKind if misread).
    const Case cases[] = {{1, 1, 16, 1, 1}, {2, 1, 7, 3, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " id " + std::to_string(c.id));
        GlabolData::CurMapKind = c.kind;
        GlabolData::CurMapID = c.id;
        // The path is built from the map id that the table row should name, not from the selected
        // id: stage 1 of kind 2 plays on map 21, so its ground is registered under "Maps/21".
        const std::string mapPath = "Maps/" + std::to_string(c.mapId);
        engine::Prefabs::add(mapPath, [](engine::Transform* parent) -> engine::SceneObject& {
            return engine::SceneObject::create("Ground", parent);
        });
        ASSERT_TRUE(level->InitLogKeepers());
        EXPECT_EQ(level->Rounds().size(), c.rounds);
        EXPECT_EQ(level->mapKind, c.mapKind);
        EXPECT_EQ(level->mapId, c.mapId);
        EXPECT_NE(engine::SceneManager::find("Ground(Clone)"), nullptr);
    }
    // Row 3 of chapter 1: 40 s, budget 54, pattern 2, monsters 5|2, 8 chargers of monster 6.
    GlabolData::CurMapKind = 1;
    GlabolData::CurMapID = 1;
    ASSERT_TRUE(level->InitLogKeepers());
    const LevelManager::LogKeeper& third = level->Rounds()[2];
    EXPECT_EQ(third.KeepTime, 40);
    EXPECT_EQ(third.Budget, 54);
    EXPECT_EQ(third.screenPlay, std::vector<int>{2});
    EXPECT_EQ(third.EnemyIDs, (std::vector<int>{5, 2}));
    EXPECT_EQ(third.speicalMonsterId, 6);
    EXPECT_EQ(third.specialType, 1);
    EXPECT_EQ(third.specialNum, 8);
    EXPECT_FLOAT_EQ(third.monsterStrength, 1.08f);
    EXPECT_EQ(level->Rounds()[4].eventWave, 1);
    EXPECT_EQ(level->Paths().at(20).monsterNum, 12);
    // Despite its name, perSecond holds the seconds between two waves and not a rate: pattern 1
    // sends a wave every 2 s.
    EXPECT_FLOAT_EQ(level->Paths().at(1).perSecond, 2.0f);
}

TEST_F(LevelManagerTest, AMapWithoutRoundsIsRefusedWithAnError) {
    struct Case {
        int kind, id;
    };
    const Case cases[] = {{1, 0}, {1, 21}, {2, 4}, {3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " id " + std::to_string(c.id));
        GlabolData::CurMapKind = c.kind;
        GlabolData::CurMapID = c.id;
        // A new capture for each case, so that the error of one map cannot satisfy the check of
        // the next.
        engine::LogCapture log;
        EXPECT_FALSE(level->InitLogKeepers());
        EXPECT_TRUE(level->Rounds().empty());
        EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "no rounds"));
    }
    SetChapter({});
    EXPECT_FALSE(level->InitLogKeepers());
    // A round length that is not a whole number cannot be read: the table gives no fight.
    Round broken;
    broken.keepText = "12.5";
    // The first row is readable, yet the one bad row makes the whole chapter fail, and the error
    // quotes the text that could not be read.
    SetChapter({{}, broken});
    engine::LogCapture log;
    EXPECT_FALSE(level->InitLogKeepers());
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "12.5"));
}

TEST_F(LevelManagerTest, ACorridorMapHoldsTheHeroInItsStrip) {
    SetChapter({{}, {}}, 2, 2);
    ASSERT_TRUE(level->InitLogKeepers());
    // The strip is held through the joystick: loading the map switches its x limit on and sets the
    // width.
    EXPECT_TRUE(joystick->limitX);
    EXPECT_FLOAT_EQ(joystick->xVal, 2.7f);
}

TEST_F(LevelManagerTest, WavesComeEveryPatternPeriodAndTheNextRowStartsAtTheFirstWaveAfterTheRoundsTime) {
    // Pattern 1: 3 monsters every 2 s. The clock ticks at once, so 30 s are used at t = 29.
    Round first;
    first.monsters = "1";
    Round second;
    second.paths = "4";
    second.monsters = "2";
    SetChapter({first, second});
    StartFight();
    Advance(40);
    const std::vector<SpawnedMonster> firstWaves = MonstersOf("M001");
    // Waves come at 0, 2 and so on up to 28 s, which makes 15. The round's time is used up at 29
    // s, between two waves, so the wave due at 30 s is the first of the next row.
    ASSERT_EQ(firstWaves.size(), 15u * 3u);
    for (std::size_t i = 0; i < firstWaves.size(); ++i)
        EXPECT_NEAR(firstWaves[i].time, static_cast<float>(i / 3) * 2, kFrameSlack) << i;
    const std::vector<SpawnedMonster> secondWaves = MonstersOf("M002");
    ASSERT_FALSE(secondWaves.empty());
    EXPECT_NEAR(secondWaves.front().time, 30, kFrameSlack);
    EXPECT_EQ(level->curIndex, 1);
    EXPECT_EQ(level->passSeconds, 30);
}

TEST_F(LevelManagerTest, ABudgetStopsRefillsAtTheNextClockCheckAndANewRoundStartsFromZero) {
    // Pattern 2: 4 monsters every 2.5 s; the budget of 10 is found used after the third wave.
    Round first;
    first.paths = "2";
    first.budget = 10;
    first.keep = 20;
    Round second;
    second.monsters = "2";
    second.budget = 10;
    SetChapter({first, second});
    StartFight();
    Advance(18);
    // Waves are spawned whole, so three waves of four overshoot the budget of 10 and stop at 12.
    // The round still lasts its full 20 s; the unused time brings no more monsters.
    EXPECT_EQ(MonstersOf("M001").size(), 12u);
    EXPECT_FALSE(level->keepRefresh);
    Advance(3);
    EXPECT_EQ(MonstersOf("M001").size(), 12u);
    EXPECT_EQ(level->curIndex, 1);
    EXPECT_EQ(level->curNum, 3);  // the first wave of the new round
}

TEST_F(LevelManagerTest, TheMonsterLevelRisesAtEachRoundStartFromTwoMinutesOfClock) {
    SetChapter({{60}, {60}, {60}, {60}});
    StartFight();
    // Goes just past 180 s so that the first wave of the fourth round is included.
    Advance(182);
    const MonsterAttributeRow& row = *static_monster_attribute::Find(1);
    // Rounds start at 0, 60, 120 and 180 s of play.
    const struct {
        float at;
        int level;
    } expected[] = {{0, 0}, {60, 0}, {120, 1}, {180, 2}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.at);
        // Finds the first monster spawned at the round's start; its health and damage show the
        // level that the round was given, each level adding HpAdd and DphAdd once.
        const auto m =
            std::find_if(spawner->monsters.begin(), spawner->monsters.end(),
                         [&](const SpawnedMonster& s) { return std::abs(s.time - e.at) < kFrameSlack; });
        ASSERT_NE(m, spawner->monsters.end());
        EXPECT_EQ(m->spawn.hp, row.Hp + e.level * row.HpAdd);
        EXPECT_EQ(m->spawn.dmg, row.Dph + e.level * row.DphAdd);
    }
}

TEST_F(LevelManagerTest, AtTheEndOfTheClockTheRoundInProgressSpendsItsBudgetAndNoLaterRoundStarts) {
    Round last;
    last.keep = 60;
    last.monsters = "2";
    last.budget = 30;
    SetChapter({{590}, last, {30}});
    StartFight();
    Advance(650);
    EXPECT_EQ(ui->passTime, 600);
    EXPECT_EQ(level->curIndex, 1);
    // The second row starts at about 590 s and has some 10 s of clock left, too little for 30
    // monsters at 3 every 2 s. Reaching the budget therefore proves that the waves went on after
    // the clock stopped at 600.
    const std::size_t spent = MonstersOf("M002").size();
    EXPECT_GE(spent, 30u);
    Advance(60);
    EXPECT_EQ(MonstersOf("M002").size(), spent);
    EXPECT_EQ(level->curIndex, 1);
}

TEST_F(LevelManagerTest, BossRoundsFreezeTheRoundsAndTheThirdBossEndsTheFight) {
    Round boss1;
    boss1.eventWave = 1;
    boss1.strength = "1.50";
    Round boss2 = boss1;
    boss2.eventWave = 2;
    Round boss3 = boss1;
    boss3.eventWave = 3;
    SetChapter({{4}, boss1, {4}, boss2, {4}, boss3, {4}});
    StartFight();
    Advance(5);
    ASSERT_TRUE(ui->log.contains("BossAppearUI(1, 1.5)"));
    EXPECT_TRUE(level->isBossFight);
    const std::size_t spawned = spawner->monsters.size();
    const int clock = ui->passTime;
    // Neither the spawns nor the clock may move during a boss fight, however long it takes.
    Advance(20);
    EXPECT_EQ(spawner->monsters.size(), spawned);
    EXPECT_EQ(ui->passTime, clock);

    for (int boss = 1; boss <= 3; ++boss) {
        SCOPED_TRACE(boss);
        ASSERT_TRUE(ui->log.contains("BossAppearUI(" + std::to_string(boss) + ", 1.5)"));
        const std::size_t before = spawner->monsters.size();
        // The interface and the level manager each have to be told of the death; the level
        // manager's call is the one that moves on to the next row.
        ui->OnBossDead();
        level->OnBossDead();
        EXPECT_EQ(level->BossIndex, boss);
        EXPECT_FALSE(level->isBossFight);
        if (boss < 3) {
            EXPECT_GT(spawner->monsters.size(), before);  // the next row starts at once
            // The ordinary row between two bosses lasts 4 s, so 6 s are enough to bring up the
            // next one.
            Advance(6);
        }
    }
    EXPECT_EQ(game->log.calls, std::vector<std::string>{"GameFinish()"});
    // Index 5 is the third boss's row: the seventh row must not start once the fight is won.
    EXPECT_EQ(level->curIndex, 5);
    const std::size_t afterWin = spawner->monsters.size();
    Advance(10);
    EXPECT_EQ(spawner->monsters.size(), afterWin);
}

TEST_F(LevelManagerTest, ABossInTheLastRowLeavesNothingToStart) {
    Round boss;
    boss.eventWave = 1;
    SetChapter({{4}, boss});
    engine::LogCapture log;
    StartFight();
    Advance(10);
    ASSERT_TRUE(level->isBossFight);
    level->OnBossDead();
    Advance(10);
    // With no row left the index stays on the boss's row, and since this was boss 1 and not boss
    // 3, the game is not finished either.
    EXPECT_EQ(level->curIndex, 1);
    EXPECT_EQ(level->BossIndex, 1);
    EXPECT_TRUE(game->log.calls.empty());
    EXPECT_FALSE(log.containsAt(engine::LogLevel::Error, "LevelManager"));
}

TEST_F(LevelManagerTest, AfterAnOrdinaryLastRowNoRoundStarts) {
    SetChapter({{4}, {4}});
    engine::LogCapture log;
    StartFight();
    Advance(20);
    EXPECT_EQ(level->curIndex, 1);
    const std::size_t spawned = spawner->monsters.size();
    Advance(10);
    EXPECT_EQ(spawner->monsters.size(), spawned);
    EXPECT_FALSE(log.containsAt(engine::LogLevel::Error, "LevelManager"));
}

TEST_F(LevelManagerTest, ABigWaveWarnsZoomsOutForGoodAndSpawnsFartherOut) {
    // Row 1 hands over at t = 10; the big wave's first wave comes 3.5 s later.
    Round wave;
    wave.eventWave = LevelManager::kBigWave;
    wave.keep = 10;
    SetChapter({{10}, wave, wave, {}});
    StartFight();
    Advance(10.1f);
    EXPECT_TRUE(ui->log.contains("ControlWaring(1)"));
    EXPECT_FALSE(ui->log.contains("ControlWaring(0)"));
    const std::size_t beforeWave = spawner->monsters.size();
    // Stops at 13.4 s, just short of the wave due at 13.5: the warning is already off and nothing
    // has spawned yet. The next 0.2 s bring the wave.
    Advance(3.3f);
    EXPECT_TRUE(ui->log.contains("ControlWaring(0)"));
    EXPECT_EQ(spawner->monsters.size(), beforeWave);
    Advance(0.2f);
    ASSERT_GT(spawner->monsters.size(), beforeWave);
    EXPECT_NEAR(spawner->monsters[beforeWave].time, 13.5f, kFrameSlack);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.8f);
    Advance(20);
    EXPECT_EQ(level->curIndex, 3);
    // The view was 4.8 wide in the first big wave and stands at 5.6 after the second. It keeps
    // that size even though the extra spawn distance is back to 0.
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.6f);
    EXPECT_FLOAT_EQ(level->distPlus, 0);
    for (const SpawnedMonster& m : spawner->monsters) {
        // Rows 2 and 3 are big waves (13.5 s to 27 s); row 4 starts near 29 s.
        const bool bigWave = m.time > 13 && m.time < 28;
        // Skips monsters spawned close to a change of rows, where the time alone does not tell
        // which distance applies.
        if (!bigWave && m.time > 10.5f && m.time < 29.5f) continue;
        SCOPED_TRACE(m.time);
        // Measured from where the hero stands at the end, so the test relies on a hero that has
        // not moved. Ordinary waves spawn 4 to 6 away and big waves 3 farther, 7 to 9.
        const float d = std::hypot(m.spawn.pos.x - hero->pos.x, m.spawn.pos.y - hero->pos.y);
        EXPECT_GE(d, (bigWave ? 7 : 4) - 1e-4f);
        EXPECT_LE(d, (bigWave ? 9 : 6) + 1e-4f);
    }
}

}  // namespace
}  // namespace game::testing
