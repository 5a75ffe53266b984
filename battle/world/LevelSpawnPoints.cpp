// Where the director's monsters and traps appear: spawn patterns round the
// hero, the special groups' two formations, the round's traps and boss 5's
// summons. Positions are world units of the battle plane; z orders drawing.

#include <cmath>
#include <exception>

#include "battle/services/ISpawner.h"
#include "battle/sim/BattleRandom.h"
#include "battle/world/LevelManager.h"
#include "core/common/GameDebug.h"
#include "core/data/BattleTables.h"

namespace game {
namespace {

// These are the values of mapKind that GetNormalPoint tells apart; with another value it returns a
// default-made point.
constexpr int kOpenField = 1;
constexpr int kCorridor = 2;
constexpr int kArena = 3;

constexpr float kRingInner = 4;  // open field: 4 to 6 from the hero, farther during a big wave
constexpr float kRingOuter = 6;
constexpr float kArenaInner = 3;  // arena: 3 to 5 from its centre
constexpr float kArenaOuter = 5;
constexpr float kCorridorSpawnHalfWidth = 2.5f;
constexpr float kCorridorNear = 4.5f;
constexpr float kCorridorFar = 5;
constexpr float kSpawnDepth = -2;

constexpr float kCircleRadius = 3.8f;
// A step of 7.2 radians is one full turn plus about 0.917, so neighbouring indices stand roughly
// 52.5 degrees apart on the circle.
constexpr float kCircleStepRadians = 7.2f;
// A row holds 12 points from x = -3.5 to -3.5 + 11 * 0.625 = 3.375. The x is fixed in the world;
// only y follows the hero.
constexpr int kLineLength = 12;
constexpr float kLinePitch = 0.625f;
constexpr float kLineLeft = -3.5f;
constexpr float kLineOffsetY = 3.5f;

constexpr float kFormationX = 3;
constexpr float kFormationY = 4.5f;
constexpr int kChasers = 4;
constexpr int kChargers = 1;

constexpr float kTrapDepth = 1;
constexpr float kTrapAbove = 4.5f;
constexpr int kFallingTraps = 5;
constexpr float kFallingTrapInterval = 1.5f;
constexpr float kFallingTrapX = 1.7f;
constexpr float kFallingTrapAbove = 5;
constexpr int kSmallTrapTemplate = 2;
constexpr float kSmallTrapX = 1.5f;

enum TrapKind { kOneTrap = 1, kFallingSeries = 2, kTwoBeside = 3 };

}  // namespace

// Picks one random point by map kind. The open field measures from the hero on both axes, the
// corridor only along y, and the arena not at all, so there a monster can appear close to the
// hero.
engine::Vec3 LevelManager::GetNormalPoint() const {
    const engine::Vec3 hero = heroPos();
    switch (mapKind) {
        case kOpenField: {
            const engine::Vec2 d = RandomUnitDirection();
            // distPlus shifts both bounds, so the ring moves outward but stays 2 units wide: with
            // distPlus 3 it runs from 7 to 9.
            const float r = RandomBetween(distPlus + kRingInner, distPlus + kRingOuter);
            return {hero.x + d.x * r, hero.y + d.y * r, hero.z + kSpawnDepth};
        }
        case kCorridor: {
            const float x = RandomBetween(-kCorridorSpawnHalfWidth, kCorridorSpawnHalfWidth);
            // The coin toss puts the monster above or below the hero, 4.5 to 5 away, so it never
            // starts beside the hero in the corridor.
            const int side = RandomInclusive(1, 2);
            const float dy = side == 1 ? RandomBetween(kCorridorNear, kCorridorFar)
                                       : RandomBetween(-kCorridorNear, -kCorridorFar);
            return {x, hero.y + dy, kSpawnDepth};
        }
        case kArena: {
            const engine::Vec2 d = RandomUnitDirection();
            const float r = RandomBetween(kArenaInner, kArenaOuter);
            return {d.x * r, d.y * r, kSpawnDepth};
        }
        default:
            return {};
    }
}

engine::Vec3 LevelManager::GetCirclePoint(int index) const {
    const engine::Vec3 hero = heroPos();
    const float a = static_cast<float>(index) * kCircleStepRadians;
    return {hero.x + kCircleRadius * std::cos(a), hero.y + kCircleRadius * std::sin(a), 0};
}

// Indices 0 to 11 fill the row 3.5 above the hero, and from 12 on the row 3.5 below, starting
// again at the left. Index 24 would not wrap but go on to the right, at x = 4.
engine::Vec3 LevelManager::GetLinePoint(int index) const {
    const engine::Vec3 hero = heroPos();
    if (index < kLineLength)
        return {static_cast<float>(index) * kLinePitch + kLineLeft, hero.y + kLineOffsetY, 0};
    return {static_cast<float>(index - kLineLength) * kLinePitch + kLineLeft, hero.y - kLineOffsetY, 0};
}

// Types kChargers and kChasers appear as two groups at opposite corners of the hero; another type
// scatters its monsters through GetNormalPoint. An unknown monster or a count of zero or less
// spawns nothing.
void LevelManager::insSpecial(int type, int monsterID, int monsterNum, float monsterStrength) {
    const MonsterAttributeRow* row = static_monster_attribute::GetTable(monsterID);
    if (!row) return;
    const engine::Vec3 hero = heroPos();
    // One toss sets both corners, so the groups stay diagonal: upper left with lower right, or
    // upper right with lower left.
    const bool leftFirst = RandomInclusive(0, 1) == 1;
    const engine::Vec3 first{hero.x + (leftFirst ? -kFormationX : kFormationX), hero.y + kFormationY, 0};
    const engine::Vec3 second{hero.x + (leftFirst ? kFormationX : -kFormationX), hero.y - kFormationY, 0};
    if (monsterNum <= 0) return;
    // An odd count gives the second group the extra monster: 5 splits into 2 and 3.
    const int half = monsterNum / 2;
    // Spreads a group by the offsets in nearPos. Monsters beyond the end of that list all stand on
    // the corner point itself. The z comes from the offset alone, not from the point.
    const auto formation = [](engine::Vec3 point, int offset) {
        if (offset >= static_cast<int>(nearPos.size())) return point;
        const engine::Vec3 near = nearPos[static_cast<std::size_t>(offset)];
        return engine::Vec3{point.x + near.x, point.y + near.y, near.z};
    };
    for (int i = 0; i < monsterNum; ++i) {
        // The try sits inside the loop so that one monster that throws is logged and the rest
        // still appear.
        try {
            const bool formed = type == kChargers || type == kChasers;
            const engine::Vec3 pos = !formed    ? GetNormalPoint()
                                     : i < half ? formation(first, i)
                                                : formation(second, i - half);
            spawnEnemy(monsterSpawn(*row, pos, curIndex, monsterStrength, type));
        } catch (const std::exception& e) {
            GameDebug::LogError(std::string("e:") + e.what());
        }
    }
}

void LevelManager::insTrap(int trapId) {
    ISpawner* spawner = ISpawner::Instance();
    if (!spawner) return;
    const engine::Vec3 hero = heroPos();
    switch (trapId) {
        case kOneTrap:
            spawner->SpawnTrap(trapId, {0, hero.y + kTrapAbove, kTrapDepth});
            break;
        case kFallingSeries:
            // Each trap gets its own routine, with waits of 0, 1.5, 3, 4.5 and 6 seconds. Even
            // ones land on the right at x = 1.7, odd ones on the left.
            for (int i = 0; i < kFallingTraps; ++i)
                startRoutine(insSmallTrp(static_cast<float>(i) * kFallingTrapInterval, i));
            break;
        case kTwoBeside:
            // The pair lies across the hero, one to the left and above, the other to the right and
            // below.
            insSmallTrap(kSmallTrapTemplate, 1, {hero.x - kSmallTrapX, hero.y + kTrapAbove, kTrapDepth});
            insSmallTrap(kSmallTrapTemplate, 2, {hero.x + kSmallTrapX, hero.y - kTrapAbove, kTrapDepth});
            break;
        default:
            break;
    }
}

engine::Routine LevelManager::insSmallTrp(float delayTime, int i) {
    // The spawner and the hero's position are also looked up after the wait, so a trap appears
    // above where the hero is by then, and nothing happens if the spawner has gone.
    co_await engine::waitSeconds(delayTime);
    // The round may have changed meanwhile: its trap kind is read now.
    if (ISpawner* spawner = ISpawner::Instance())
        spawner->SpawnTrap(logKeeper.trapID, {i % 2 == 0 ? kFallingTrapX : -kFallingTrapX,
                                              heroPos().y + kFallingTrapAbove, kTrapDepth});
}

void LevelManager::insSmallTrap(int id, int style, engine::Vec3 pos) {
    if (ISpawner* spawner = ISpawner::Instance()) spawner->SpawnAllocTrap(id, style, pos);
}

// Spawns one kSummonedMonster at the given point with strength 1 and special type 0, which is
// neither charger nor chaser. It passes curLv where insSpecial passes curIndex.
void LevelManager::InsPositionEnemy(engine::Vec3 pos) {
    const MonsterAttributeRow* row = static_monster_attribute::GetTable(kSummonedMonster);
    if (!row) return;
    try {
        spawnEnemy(monsterSpawn(*row, pos, curLv, 1, 0));
    } catch (const std::exception& e) {
        GameDebug::LogError(std::string("e:") + e.what());
    }
}

}  // namespace game
