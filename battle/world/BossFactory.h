#pragma once
// Makes bosses: the boss object from its template under "Boss/" and the boss
// entity from the boss table (hp and damage at the round's strength). The
// battle scene holds one; it registers itself as the boss factory service and
// the boss templates as prefabs.
//
// BringIn does what the interface does when a boss appears: the object at
// the boss point, its entity, Init with the row's values without the strength,
// and for the splitting boss its first state.

#include <string>

#include "battle/services/IBossFactory.h"
#include "core/data/BattleTables.h"
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"

namespace game {

class BossBase;

// A boss row's values at a round: what Init receives.
struct BossStats {
    int hp = 0;
    int dmg = 0;
    float spd = 0;
};

class BossFactory : public engine::Behaviour, public IBossFactory {
public:
    static constexpr const char* kPathPrefix = "Boss/";
    static constexpr const char* kBossPrefix = "Boss/Boss";

    engine::Ref<engine::SceneObject> InsBoss(int id) override;
    engine::Ref<engine::SceneObject> InsBoss(const std::string& name) override;
    engine::Entity InsEntityBoss(int id, float x, float y, float z, float strength) override;

    // Hp + curIndex x HpAdd, Dph + curIndex x DphAdd and Ms1 of the row at the
    // director's current round; nothing (logged) for an unknown id.
    static std::optional<BossStats> StatsAt(int id);
    // The boss object, entity and set-up; an empty Ref (logged) when anything is missing.
    static engine::Ref<BossBase> BringIn(int id, engine::Vec3 at, float strength);

protected:
    void awake() override;
};

}  // namespace game
