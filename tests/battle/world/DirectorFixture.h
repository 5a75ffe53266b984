#pragma once
// A clean engine with the shipped tables, the battle's services as recording
// fakes (an interface that keeps the fight clock, a spawner that remembers
// every monster with the time it came), a main camera, and the level
// director. SetChapter swaps in a director table written by the test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/world/LevelManager.h"
#include "battle/world/MapPrefabs.h"
#include "core/data/BattleTables.h"
#include "core/data/TabManager.h"
#include "core/state/GlabolData.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/base/Random.h"
#include "engine/gfx/Camera.h"
#include "engine/res/Resources.h"
#include "engine/time/Time.h"
#include "tests/battle/fakes/BattleFakes.h"

namespace game::testing {

// The interface's fight clock as the battle relies on it: passTime + 1 every
// second (first tick at once), stopped from a boss's appearance to its death
// and for good at the fight's length; starting it starts the director's clock.
class ClockBattleUI : public RecordingBattleUI {
public:
    static constexpr int kFightSeconds = 600;

    void LaunchUILogic() override {
        RecordingBattleUI::LaunchUILogic();
        passTime = 0;
        startClock();
        if (ILevelManager* level = ILevelManager::Instance()) level->LaunchClock();
    }
    void BossAppearUI(int bossID, float strength) override {
        RecordingBattleUI::BossAppearUI(bossID, strength);
        cancelInvoke("clock");
    }
    void OnBossDead() override {
        RecordingBattleUI::OnBossDead();
        startClock();
    }

private:
    void startClock() {
        invokeRepeating("clock", 0, 1, [this] {
            passTime += 1;
            if (passTime >= kFightSeconds) cancelInvoke();
        });
    }
};

struct SpawnedMonster {
    float time = 0;
    EnemySpawn spawn;
};

class MonsterLogSpawner : public RecordingSpawner {
public:
    engine::Entity SpawnEnemy(const EnemySpawn& spawn) override {
        monsters.push_back({engine::Time::time(), spawn});
        return RecordingSpawner::SpawnEnemy(spawn);
    }
    std::vector<SpawnedMonster> monsters;
};

// One row of a director table written by a test.
struct Round {
    int keep = 30;
    std::string keepText{};  // TimeGive as written, when set
    int budget = 1000;
    std::string paths = "1";
    std::string monsters = "1";
    int eventWave = 0;
    int trap = 0;
    int rogueSpin = 0;
    int specialMonster = 0;
    int specialType = 0;
    int specialNum = 0;
    std::string strength = "1.00";
};

class DirectorFixture : public ::testing::Test {
protected:
    static constexpr int kTestChapter = 20;

    void SetUp() override {
        engine::Application::reset();
        engine::Random::seed(11);
        GlabolData::ResetStatics();
        engine::Resources::setRoot(GAME_BINARY_DIR "/assets");
        ASSERT_TRUE(TabManager::ThreadLoad());
        MapPrefabs::Register();
        engine::SceneObject& cameraObject = engine::SceneObject::create("Main Camera");
        cameraObject.setTag(std::string(engine::Camera::kMainCameraTag));
        camera = &cameraObject.addComponent<engine::Camera>();
        camera->setOrthographicSize(LevelManager::kInitialCameraSize);
        ui = &InstallFake<ClockBattleUI>("UIManager");
        spawner = &InstallFake<MonsterLogSpawner>("Spawner");
        hero = &InstallFake<RecordingBattleHeroManager>("HeroManager");
        hero->pos = {0.5f, -1.0f, -1};
        joystick = &InstallFake<RecordingHeroJoystick>("CanvasJoystick");
        game = &InstallFake<RecordingGameManager>("GameManager");
        level = &engine::SceneObject::create("LevelManager").addComponent<LevelManager>();
    }
    void TearDown() override {
        engine::Application::reset();
        TabManager::Reset();
        GlabolData::ResetStatics();
    }

    // The test's rounds become chapter kTestChapter; rows 1 and 2 name map kind and id.
    static void SetChapter(const std::vector<Round>& rounds, int mapKind = 1, int mapId = 1) {
        auto& table = static_level_director20::Tables.emplace();
        int key = 0;
        for (const Round& round : rounds) {
            static_level_director20 row;
            row.OrderId = ++key;
            row.TimeGive = round.keepText.empty() ? std::to_string(round.keep) : round.keepText;
            row.MonsterGive = round.budget;
            row.PathId = round.paths;
            row.MonsterId = round.monsters;
            row.EventWave = round.eventWave;
            row.Property3 = round.trap;
            row.RogueSpin = round.rogueSpin;
            row.SpecialMonster = round.specialMonster;
            row.SpecialType = round.specialType;
            row.SpecialNum = round.specialNum;
            row.MonsterStrength = round.strength;
            row.MapKind = key == 1 ? std::to_string(mapKind) : key == 2 ? std::to_string(mapId) : "0";
            table.add(key, row);
        }
        GlabolData::CurMapKind = GlabolData::kChapterMap;
        GlabolData::CurMapID = kTestChapter;
    }

    // The fight's start as the game manager makes it.
    void StartFight() {
        ASSERT_TRUE(level->InitLogKeepers());
        ui->LaunchUILogic();
        level->curLv = 0;
        level->BeginPlay();
    }

    // Frames until `seconds` of clock have passed.
    void Advance(float seconds) { runner.advance(seconds); }

    std::vector<SpawnedMonster> MonstersOf(const std::string& id) const {
        std::vector<SpawnedMonster> found;
        for (const SpawnedMonster& m : spawner->monsters)
            if (m.spawn.id == id) found.push_back(m);
        return found;
    }

    engine::HeadlessRunner runner;
    engine::Camera* camera = nullptr;
    ClockBattleUI* ui = nullptr;
    MonsterLogSpawner* spawner = nullptr;
    RecordingBattleHeroManager* hero = nullptr;
    RecordingHeroJoystick* joystick = nullptr;
    RecordingGameManager* game = nullptr;
    LevelManager* level = nullptr;
};

}  // namespace game::testing
