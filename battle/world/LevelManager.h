#pragma once
// The battle's wave director. At the fight's start it turns the director
// table of the current map into rounds and loads the map; then it plays the
// rounds in table order: an ordinary round spawns waves of one monster kind
// along a spawn pattern until its time is up, a boss round hands over to the
// interface and waits for the boss's death, a big wave zooms the camera out
// and spawns farther away. A one-second clock ends rounds by time and stops
// refills at a round's budget. Where monsters and traps appear is in
// LevelSpawnPoints.cpp.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/services/ILevelManager.h"
#include "battle/services/ISpawner.h"
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace game {

struct MonsterAttributeRow;

class LevelManager : public engine::Behaviour, public ILevelManager {
public:
    // One round, from one row of the director table.
    struct LogKeeper {
        int KeepTime = 0;             // seconds of clock the round lasts
        int Budget = 0;               // monsters it may spawn before refills stop
        std::vector<int> screenPlay;  // candidate spawn patterns
        std::vector<int> EnemyIDs;    // candidate monster kinds, one drawn per wave
        int eventWave = 0;            // 0 ordinary, > 0 boss id, kBigWave
        int rogueSpin = 0;            // a chest worth this many wheel rewards at the start
        int specialType = 0;
        int speicalMonsterId = 0;  // 0: no special group
        int specialNum = 0;
        int trapID = 0;
        float monsterStrength = 1;
    };
    // One spawn pattern.
    struct PathBase {
        int ThemeID = 0;
        float perSecond = 0;  // seconds between two waves
        int monsterNum = 0;   // monsters per wave
    };
    struct SpecialData {
        int specialType = 0;
        int specialId = 0;
        int specialNum = 0;
    };

    static constexpr int kBigWave = -1;
    static constexpr int kCirclePath = 20;
    static constexpr int kLinePath = 21;
    static constexpr int kLevelUpAfterSeconds = 120;
    static constexpr int kLastBossIndex = 2;  // BossIndex before the third boss falls
    static constexpr float kBigWaveDistance = 3;
    static constexpr float kBigWaveZoom = 0.8f;
    static constexpr float kBigWaveZoomDelay = 2;
    static constexpr float kBigWaveZoomSeconds = 1.5f;
    static constexpr float kCorridorHalfWidth = 2.7f;
    static constexpr int kCorridorMap = 2;
    static constexpr float kInitialCameraSize = 4;
    static constexpr int kSummonedMonster = 5;  // boss 5's summons
    static constexpr const char* kClockTimer = "secondClock";

    // The one director of the battle scene; null outside it.
    static LevelManager* Current() { return current_.get(); }

    // ILevelManager
    void LaunchClock() override;
    void OnBossDead() override;
    void InsPositionEnemy(engine::Vec3 pos) override;

    // Resets the director, reads the patterns and the rounds of
    // GlabolData.CurMapKind / CurMapID, and loads the map. False (logged)
    // when the map has no rounds: no fight can start.
    bool InitLogKeepers();
    // Starts round curIndex (nothing past the last row).
    void BeginPlay();
    void FightBegin();
    void NextRound();
    // Only for challenge stage 1: appends the rounds of its director again.
    void mappingSquare();

    // Spawn points, traps and special events.
    engine::Vec3 GetNormalPoint() const;
    engine::Vec3 GetCirclePoint(int index) const;
    engine::Vec3 GetLinePoint(int index) const;
    void insSpecial(int type, int monsterID, int monsterNum, float monsterStrength);
    void insTrap(int trapId);
    void insSmallTrap(int id, int style, engine::Vec3 pos);

    int MapKind() const { return mapKind; }
    int CurIndex() const { return curIndex; }
    float DistPlus() const { return distPlus; }
    const std::vector<LogKeeper>& Rounds() const { return logKeepers; }
    const std::map<int, PathBase>& Paths() const { return paths; }
    const PathBase& CurPath() const { return curPath; }

    // Fields in the order the director keeps them.
    int curNum = 0;
    bool keepPlay = true;
    bool keepRefresh = true;
    bool isBossFight = false;
    int passSeconds = 0;
    int roundKeepTime = 0;
    int roundMaxNumber = 0;
    bool isWaving = false;
    float distPlus = 0;
    float curCameraSize = kInitialCameraSize;
    bool specialOneTime = false;
    static constexpr std::array<engine::Vec3, 17> nearPos{{{0, 0, 0},
                                                           {0.5f, 0, 0},
                                                           {-0.5f, 0, 0},
                                                           {0, 0.5f, 0},
                                                           {0.5f, 0.5f, 0},
                                                           {-0.5f, 0.5f, 0},
                                                           {0, -0.5f, 0},
                                                           {0.5f, -0.5f, 0},
                                                           {-0.5f, -0.5f, 0},
                                                           {1, 0, 0},
                                                           {-1, 0, 0},
                                                           {0, 1, 0},
                                                           {1, 1, 0},
                                                           {-1, 1, 0},
                                                           {0, -1, 0},
                                                           {1, -1, 0},
                                                           {-1, -1, 0}}};

protected:
    void awake() override;
    void onDestroy() override;

private:
    void initGameMap();
    void mappingNormal();
    void mappingSpecial();
    void readMapKind(const std::string& kindText, const std::string& idText);
    void loadMap();

    void secondClock();
    void playThisTurn();
    void startBigWave();
    engine::Routine ins(float waitTime, int monsterID, int monsterNum, int totalTime, int totalNum,
                        int pathID, float monsterStrength);
    engine::Routine insSmallTrp(float delayTime, int i);

    // The spawn of one monster of that row at pos, hp and damage grown by level.
    EnemySpawn monsterSpawn(const MonsterAttributeRow& row, engine::Vec3 pos, int level,
                            float monsterStrength, int specialType) const;
    void spawnEnemy(const EnemySpawn& spawn);

    static int passTime();
    static engine::Vec3 heroPos();

    std::vector<LogKeeper> logKeepers;
    std::map<int, PathBase> paths;
    LogKeeper logKeeper;
    PathBase curPath;
    engine::Ref<engine::SceneObject> map_;
    float zoom_ = kInitialCameraSize;  // the camera size while no camera is found

    static inline engine::Ref<LevelManager> current_;
};

}  // namespace game
