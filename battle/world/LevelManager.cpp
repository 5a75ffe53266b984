/*
 * Drives a fight as a chain of waves. InitLogKeepers has to run first, since it fills logKeepers
 * and paths from the tables. BeginPlay then takes the round at curIndex, draws a pattern and calls
 * playThisTurn, which starts the routine ins; that spawns, waits and calls playThisTurn again. The
 * clock starts no wave itself: it sets keepPlay and keepRefresh, which the chain reads at its next
 * step, and a cleared keepPlay leads on to the next round. Boss rounds leave the chain until
 * OnBossDead starts the following row.
 */
#include "battle/world/LevelManager.h"

#include <exception>
#include <utility>

#include "battle/services/IBattleUI.h"
#include "battle/services/IGameManager.h"
#include "battle/services/IHeroJoystick.h"
#include "battle/sim/BattleRandom.h"
#include "core/common/GameDebug.h"
#include "core/common/VaskAlgo.h"
#include "core/data/BattleTables.h"
#include "core/state/GlabolData.h"
#include "core/state/IHeroManager.h"
#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

constexpr int kMapKindRow = 1;  // MapKind of this row: the map kind
constexpr int kMapIdRow = 2;    // MapKind of this row: the map resource number
constexpr const char* kMapFolder = "Maps/";

template <class Row>
using Rows = std::vector<std::pair<int, const Row*>>;

// Collects pointers into the loaded table, not copies of its rows, so the result is valid only
// while that table stays loaded. The table's own order is kept and becomes the order of play; a
// table that is not loaded gives an empty list.
template <class T, class Row>
Rows<Row> RowsOf() {
    Rows<Row> rows;
    if (!T::Tables) return rows;
    for (const auto& [key, row] : *T::Tables) rows.emplace_back(key, &row);
    return rows;
}

// The rows of chapter director 1..20, or nothing for another chapter.
std::optional<Rows<LevelDirectorRow>> ChapterDirector(int chapter) {
    using Read = Rows<LevelDirectorRow> (*)();
    // Holds functions rather than row lists, so only the table of the requested chapter is walked.
    // Chapter 1 sits at index 0.
    static constexpr Read kChapters[] = {
        RowsOf<static_level_director1, LevelDirectorRow>,  RowsOf<static_level_director2, LevelDirectorRow>,
        RowsOf<static_level_director3, LevelDirectorRow>,  RowsOf<static_level_director4, LevelDirectorRow>,
        RowsOf<static_level_director5, LevelDirectorRow>,  RowsOf<static_level_director6, LevelDirectorRow>,
        RowsOf<static_level_director7, LevelDirectorRow>,  RowsOf<static_level_director8, LevelDirectorRow>,
        RowsOf<static_level_director9, LevelDirectorRow>,  RowsOf<static_level_director10, LevelDirectorRow>,
        RowsOf<static_level_director11, LevelDirectorRow>, RowsOf<static_level_director12, LevelDirectorRow>,
        RowsOf<static_level_director13, LevelDirectorRow>, RowsOf<static_level_director14, LevelDirectorRow>,
        RowsOf<static_level_director15, LevelDirectorRow>, RowsOf<static_level_director16, LevelDirectorRow>,
        RowsOf<static_level_director17, LevelDirectorRow>, RowsOf<static_level_director18, LevelDirectorRow>,
        RowsOf<static_level_director19, LevelDirectorRow>, RowsOf<static_level_director20, LevelDirectorRow>,
    };
    if (chapter < 1 || chapter > static_cast<int>(std::size(kChapters))) return std::nullopt;
    return kChapters[chapter - 1]();
}

// The rows of gold-challenge director 1..3, or nothing for another stage.
std::optional<Rows<ChallengeDirectorRow>> ChallengeDirector(int stage) {
    using Read = Rows<ChallengeDirectorRow> (*)();
    static constexpr Read kStages[] = {
        RowsOf<static_3mins_director1, ChallengeDirectorRow>,
        RowsOf<static_3mins_director2, ChallengeDirectorRow>,
        RowsOf<static_3mins_director3, ChallengeDirectorRow>,
    };
    if (stage < 1 || stage > static_cast<int>(std::size(kStages))) return std::nullopt;
    return kStages[stage - 1]();
}

// One template serves both director tables because their rows share these field names. The time,
// the strength and the id lists are text in the table and are parsed here once, so later code
// works with numbers only.
template <class Row>
LevelManager::LogKeeper ToLogKeeper(const Row& row) {
    LevelManager::LogKeeper round;
    round.KeepTime = VaskAlgo::ParseInt(row.TimeGive);
    round.Budget = row.MonsterGive;
    round.screenPlay = VaskAlgo::GetNumListFromString(row.PathId);
    round.EnemyIDs = VaskAlgo::GetNumListFromString(row.MonsterId);
    round.eventWave = row.EventWave;
    round.rogueSpin = row.RogueSpin;
    round.specialType = row.SpecialType;
    round.speicalMonsterId = row.SpecialMonster;
    round.specialNum = row.SpecialNum;
    round.trapID = row.Property3;
    round.monsterStrength = VaskAlgo::ParseFloat(row.MonsterStrength);
    return round;
}

// Searches by the table's key, not by position in the list, so the rows may start at another key
// or have gaps. Null when the key is absent.
template <class Row>
const Row* RowWithKey(const Rows<Row>& rows, int key) {
    for (const auto& [rowKey, row] : rows)
        if (rowKey == key) return row;
    return nullptr;
}

// An index from 0 to count - 1.
int RandomIndex(std::size_t count) {
    // The count must be at least 1, since 0 would ask for a range from 0 to -1. Both callers turn
    // away an empty list before they draw.
    return RandomInclusive(0, static_cast<int>(count) - 1);
}

}  // namespace

void LevelManager::awake() {
    if (current_ && current_.get() != this) {
        engine::Log::error("LevelManager: a second director in the scene is ignored");
        return;
    }
    current_.reset(this);
    ILevelManager::SetInstance(this);
}

void LevelManager::onDestroy() {
    // The test matters for a second director that awake ignored: its destruction must not clear
    // the reference to the active one.
    if (current_.get() == this) current_.reset();
}

int LevelManager::passTime() {
    const IBattleUI* ui = IBattleUI::Instance();
    // Without an interface the time stays at 0, so rounds with a positive duration do not run out
    // and monsters gain no levels.
    return ui ? ui->passTime : 0;
}

engine::Vec3 LevelManager::heroPos() {
    const IHeroManager* hero = IHeroManager::Instance();
    return hero ? hero->POS() : engine::Vec3{};
}

// Fight start -----------------------------------------------------------------

bool LevelManager::InitLogKeepers() {
    curNum = 0;
    BossIndex = 0;
    const engine::Camera* camera = engine::Camera::main();
    curCameraSize = camera ? camera->orthographicSize() : kInitialCameraSize;
    zoom_ = curCameraSize;
    isWaving = false;
    logKeepers.clear();
    paths.clear();
    keepPlay = keepRefresh = true;

    try {
        if (static_path_data::Tables) {
            // Keyed by the pattern's OrderId, the number the rounds list in screenPlay. If two
            // rows share an OrderId, the later one replaces the earlier.
            for (const auto& [key, row] : *static_path_data::Tables)
                paths[row.OrderId] = PathBase{row.OrderId, VaskAlgo::ParseFloat(row.AoutputTime), row.MonsterNum};
        }
        initGameMap();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("LevelManager: the director table cannot be read: ") + e.what());
        // An exception in the middle of the parsing can leave some rounds already stored. Dropping
        // them makes the failure end in the false below instead of a fight with half its rounds.
        logKeepers.clear();
    }
    isWaving = false;
    if (logKeepers.empty()) {
        engine::Log::error("LevelManager: no rounds for map kind " + std::to_string(GlabolData::CurMapKind) +
                           ", map " + std::to_string(GlabolData::CurMapID));
        return false;
    }
    return true;
}

void LevelManager::initGameMap() {
    if (GlabolData::CurMapKind == GlabolData::kChapterMap)
        mappingNormal();
    else if (GlabolData::CurMapKind == GlabolData::kGoldChallengeMap)
        mappingSpecial();
    // Has to follow the mapping calls, because they read mapKind from the director rows.
    if (mapKind == kCorridorMap) {
        if (IHeroJoystick* joystick = IHeroJoystick::Instance()) {
            joystick->limitX = true;
            joystick->xVal = kCorridorHalfWidth;
        }
    }
    GameDebug::LogShowy("等级GlabolData.CurMapKind : " + std::to_string(mapKind), LogKind::MainThread);
    // Without rounds no map is loaded, and one left from an earlier start stays in place.
    if (!logKeepers.empty()) loadMap();
}

void LevelManager::mappingNormal() {
    const auto rows = ChapterDirector(GlabolData::CurMapID);
    if (!rows) return;
    for (const auto& [key, row] : *rows) logKeepers.push_back(ToLogKeeper(*row));
    const LevelDirectorRow* kindRow = RowWithKey(*rows, kMapKindRow);
    const LevelDirectorRow* idRow = RowWithKey(*rows, kMapIdRow);
    readMapKind(kindRow ? kindRow->MapKind : "", idRow ? idRow->MapKind : "");
}

void LevelManager::mappingSpecial() {
    const auto rows = ChallengeDirector(GlabolData::CurMapID);
    if (!rows) return;
    for (const auto& [key, row] : *rows) logKeepers.push_back(ToLogKeeper(*row));
    const ChallengeDirectorRow* kindRow = RowWithKey(*rows, kMapKindRow);
    const ChallengeDirectorRow* idRow = RowWithKey(*rows, kMapIdRow);
    readMapKind(kindRow ? kindRow->MapKind : "", idRow ? idRow->MapKind : "");
}

void LevelManager::mappingSquare() {
    if (GlabolData::CurMapID != 1) return;
    // Stage 1 is within the range of ChallengeDirector, so the optional holds a value and can be
    // read without a test; the list in it may still be empty. The rounds go behind the existing
    // ones, where the chain reaches them by its comparison of curIndex with the size.
    const auto rows = ChallengeDirector(1);
    for (const auto& [key, row] : *rows) logKeepers.push_back(ToLogKeeper(*row));
    const ChallengeDirectorRow* kindRow = RowWithKey(*rows, kMapKindRow);
    const ChallengeDirectorRow* idRow = RowWithKey(*rows, kMapIdRow);
    readMapKind(kindRow ? kindRow->MapKind : "", idRow ? idRow->MapKind : "");
}

void LevelManager::readMapKind(const std::string& kindText, const std::string& idText) {
    const std::optional<int> kind = VaskAlgo::TryParseInt(kindText);
    const std::optional<int> id = VaskAlgo::TryParseInt(idText);
    if (!kind || !id)
        engine::Log::error("LevelManager: rows 1 and 2 of the director must hold the map kind and id");
    // Text that is not a number counts as 0, which is not the corridor kind, so the stick is then
    // left without its side limit.
    mapKind = kind.value_or(0);
    mapId = id.value_or(0);
}

void LevelManager::loadMap() {
    // The former map goes first, so a repeated start does not leave two maps in the scene. A mapId
    // of 3 loads "Maps/3".
    if (map_) engine::destroy(*map_);
    map_ = engine::Prefabs::instantiate(kMapFolder + std::to_string(mapId));
}

// Rounds ------------------------------------------------------------------------

void LevelManager::LaunchClock() {
    // The first tick has no delay and the others follow one second apart. OnBossDead cancels it
    // after the last boss.
    invokeRepeating(kClockTimer, 0, 1, [this] { secondClock(); });
}

void LevelManager::FightBegin() {
    curLv = 0;
    BeginPlay();
}

void LevelManager::NextRound() {
    specialOneTime = true;
    curIndex += 1;
    BeginPlay();
}

void LevelManager::BeginPlay() {
    if (curIndex < 0 || curIndex >= static_cast<int>(logKeepers.size())) {
        engine::Log::error("LevelManager: round " + std::to_string(curIndex) +
                           " is past the director's rows");
        return;
    }
    // Counts round starts, not minutes: with rounds starting at 90, 130 and 160 seconds, curLv is
    // 0, 1 and 2. Boss rounds count too, as this comes before their branch.
    if (passTime() >= kLevelUpAfterSeconds) curLv += 1;
    // A copy, so the round being played stays intact when mappingSquare makes logKeepers grow.
    logKeeper = logKeepers[static_cast<std::size_t>(curIndex)];
    if (logKeeper.rogueSpin != 0) {
        if (ISpawner* spawner = ISpawner::Instance()) {
            const engine::Vec3 hero = heroPos();
            spawner->SpawnTreasure({hero.x, hero.y + 0.5f, 0}, logKeeper.rogueSpin);
        }
    }
    insTrap(logKeeper.trapID);
    // A boss round draws no pattern and starts no wave. isBossFight makes the clock return early,
    // so only OnBossDead can lead on from here. The chest and the trap above are placed in boss
    // rounds as well.
    if (logKeeper.eventWave > 0) {
        isBossFight = true;
        if (IBattleUI* ui = IBattleUI::Instance())
            ui->BossAppearUI(logKeeper.eventWave, logKeeper.monsterStrength);
        return;
    }
    roundMaxNumber = logKeeper.Budget;
    if (logKeeper.screenPlay.empty()) {
        engine::Log::error("LevelManager: round " + std::to_string(curIndex) + " has no spawn pattern");
        return;
    }
    const int pathId =
        logKeeper.screenPlay[static_cast<std::size_t>(RandomIndex(logKeeper.screenPlay.size()))];
    const auto path = paths.find(pathId);
    if (path == paths.end()) {
        engine::Log::error("LevelManager: spawn pattern " + std::to_string(pathId) +
                           " is not in the path table");
        return;
    }
    curPath = path->second;
    keepPlay = keepRefresh = true;
    curNum = 0;
    // isWaving stays true after the first big wave, so each later round with waves first takes the
    // extra distance back; startBigWave sets it again if the new round is a big wave too.
    if (isWaving) distPlus = 0;
    if (logKeeper.eventWave != kBigWave) {
        if (logKeeper.speicalMonsterId != 0)
            insSpecial(logKeeper.specialType, logKeeper.speicalMonsterId, logKeeper.specialNum,
                       logKeeper.monsterStrength);
        playThisTurn();
        return;
    }
    startBigWave();
}

void LevelManager::startBigWave() {
    distPlus = kBigWaveDistance;
    isWaving = true;
    // The target size adds up over the fight: from 4, the first big wave zooms to 4.8 and the
    // second to 5.6.
    curCameraSize += kBigWaveZoom;
    if (IBattleUI* ui = IBattleUI::Instance()) ui->ControlWaring(true);
    // The first wave waits for the tween to complete, 2 seconds of delay plus 1.5 of zoom. The
    // getter and setter fall back on zoom_ so that the tween can also run, and the round start,
    // while there is no main camera.
    engine::tween::to(
        [this] {
            const engine::Camera* camera = engine::Camera::main();
            return camera ? camera->orthographicSize() : zoom_;
        },
        [this](float size) {
            zoom_ = size;
            if (engine::Camera* camera = engine::Camera::main()) camera->setOrthographicSize(size);
        },
        curCameraSize, kBigWaveZoomSeconds)
        .setDelay(kBigWaveZoomDelay)
        .setEase(engine::Ease::Linear)
        .setTarget(*this)
        .onStart([] {
            if (IBattleUI* ui = IBattleUI::Instance()) ui->ControlWaring(false);
        })
        .onComplete([this] { playThisTurn(); });
}

void LevelManager::secondClock() {
    if (isBossFight) return;
    // passSeconds is the sum of the durations of the rounds ended so far, not the moment of the
    // last change, so a late tick does not push back the following rounds. With durations 30 and
    // 20 the rounds end at 30 and 50.
    if (passTime() - passSeconds >= roundKeepTime) {
        curNum = 0;
        keepPlay = false;
        keepRefresh = true;
        passSeconds += roundKeepTime;
    } else if (curNum >= roundMaxNumber) {
        keepRefresh = false;
    }
}

void LevelManager::playThisTurn() {
    if (logKeeper.EnemyIDs.empty()) {
        engine::Log::error("LevelManager: round " + std::to_string(curIndex) + " names no monster");
        return;
    }
    const int monsterID =
        logKeeper.EnemyIDs.size() == 1
            ? logKeeper.EnemyIDs.front()
            : logKeeper.EnemyIDs[static_cast<std::size_t>(RandomIndex(logKeeper.EnemyIDs.size()))];
    // keepPlay is read only between waves, so a round whose time is up still finishes the current
    // wait before the next one begins. After the last row nothing more is started and the chain
    // ends.
    if (keepPlay) {
        startRoutine(ins(curPath.perSecond, monsterID, curPath.monsterNum, logKeeper.KeepTime, 0,
                         curPath.ThemeID, logKeeper.monsterStrength));
        return;
    }
    if (curIndex + 1 < static_cast<int>(logKeepers.size())) {
        curIndex += 1;
        BeginPlay();
    }
}

engine::Routine LevelManager::ins(float waitTime, int monsterID, int monsterNum, int totalTime,
                                  int /*totalNum*/, int pathID, float monsterStrength) {
    // Set here so that the clock measures against this round's duration from its first wave on.
    roundKeepTime = totalTime;
    // When refills have stopped, only the spawning is skipped. The wait and the call below still
    // run, since they are what notices the end of the round.
    if (keepRefresh) {
        const MonsterAttributeRow* row = static_monster_attribute::GetTable(monsterID);
        if (!row) co_return;  // a table error stops the round
        for (int i = 0; i < monsterNum; ++i) {
            try {
                const engine::Vec3 pos = pathID == kCirclePath ? GetCirclePoint(i)
                                         : pathID == kLinePath ? GetLinePoint(i)
                                                               : GetNormalPoint();
                // The try covers a single monster, so one with unusable data is logged and the
                // others of its wave still appear. It is counted in curNum all the same.
                spawnEnemy(monsterSpawn(*row, pos, curLv, monsterStrength, 0));
            } catch (const std::exception& e) {
                GameDebug::LogError(std::string("e:") + e.what());
            }
            curNum += 1;
        }
    }
    co_await engine::waitSeconds(waitTime);
    // Each wave is a routine of its own that starts its successor, so the monster kind is drawn
    // anew and both flags are read again every time.
    playThisTurn();
}

void LevelManager::OnBossDead() {
    isBossFight = false;
    const int killedBefore = BossIndex;
    BossIndex += 1;
    // Compares the count from before this death: values 0 and 1 lead on to the next row, and 2,
    // the third boss, ends the game.
    if (killedBefore == kLastBossIndex) {
        cancelInvoke();
        if (IGameManager* game = IGameManager::Instance()) game->GameFinish();
        return;
    }
    // A boss in the table's last row leaves nothing to start.
    if (curIndex + 1 < static_cast<int>(logKeepers.size())) {
        curIndex += 1;
        BeginPlay();
    }
}

// Monsters ------------------------------------------------------------------------

EnemySpawn LevelManager::monsterSpawn(const MonsterAttributeRow& row, engine::Vec3 pos, int level,
                                      float monsterStrength, int specialType) const {
    // Every map kind other than the chapter one uses the gold cells, not just the gold challenge.
    const bool challenge = GlabolData::CurMapKind != GlabolData::kChapterMap;
    const std::vector<int> move = VaskAlgo::GetNumListFromString(challenge ? row.GoldmoveKey : row.MoveKey);
    const std::vector<int> dead = VaskAlgo::GetNumListFromString(challenge ? row.GolddeadKey : row.DeadKey);
    // Both lists are read at index 0 and 1 below, so a shorter one has to stop here. In ins the
    // exception costs only this monster.
    if (move.size() < 2 || dead.size() < 2)
        throw std::runtime_error("monster " + std::to_string(row.OrderId) + " lacks its walk or death cell");
    EnemySpawn spawn;
    spawn.id = row.CharacterId;
    spawn.normalX = move[0];
    spawn.normalY = move[1];
    spawn.normalLen = row.MoveLen;
    spawn.deadX = dead[0];
    spawn.deadY = dead[1];
    spawn.deadLen = row.DeadLen;
    // Growth is linear: with Hp 100 and HpAdd 20, level 3 gives 160. The strength factor is not
    // applied here but handed on with the spawn.
    spawn.hp = row.Hp + level * row.HpAdd;
    spawn.dmg = row.Dph + level * row.DphAdd;
    spawn.pos = pos;
    spawn.spd = VaskAlgo::ParseFloat(row.Ms1);
    spawn.scale = VaskAlgo::ParseFloat(row.Scale);
    spawn.monsterStrength = monsterStrength;
    spawn.drop = row.Drop;
    spawn.specialType = specialType;
    spawn.monsterType = row.Type;
    spawn.bulletID = row.PjId;
    return spawn;
}

void LevelManager::spawnEnemy(const EnemySpawn& spawn) {
    if (ISpawner* spawner = ISpawner::Instance()) spawner->SpawnEnemy(spawn);
}

}  // namespace game
