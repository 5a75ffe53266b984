#pragma once
// What the interface, the bosses and the battle systems use of the level
// director. LevelManager implements it and registers itself with the scene.

#include "core/state/CardRef.h"
#include "engine/base/Math.h"

namespace game {

class ILevelManager {
public:
    virtual ~ILevelManager() = default;

    int mapKind = 1;   // 1, 2 or 3: the map's shape
    int mapId = 0;
    int curIndex = 0;  // the director's current round
    int curLv = 0;     // monster level
    int BossIndex = 0;  // bosses killed, 0 to 3

    // The director's one-second clock, first tick at once.
    virtual void LaunchClock() = 0;
    // A boss's death sequence ended: the next round, or the victory after the third.
    virtual void OnBossDead() = 0;
    // Boss 5's summons: monster row 5 at that point.
    virtual void InsPositionEnemy(engine::Vec3 pos) = 0;

    static ILevelManager* Instance() { return instance_.get(); }
    static void SetInstance(CardRef<ILevelManager> level) { instance_ = level; }

private:
    static inline CardRef<ILevelManager> instance_;
};

}  // namespace game
