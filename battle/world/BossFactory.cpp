/*
 * Builds a boss in two halves: a scene object instantiated from a prefab path and a simulation
 * entity made by the spawner. BringIn joins them, reaching both through the registered
 * IBossFactory and taking the round's values from StatsAt. awake has to run first, because it
 * publishes the factory and registers the templates that instantiate looks up.
 */
#include "battle/world/BossFactory.h"

#include "battle/services/ILevelManager.h"
#include "battle/services/ISpawner.h"
#include "battle/sim/BattleWorld.h"
#include "battle/world/Boss4.h"
#include "battle/world/BossBase.h"
#include "battle/world/BossPrefabs.h"
#include "core/common/VaskAlgo.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

// Without a level manager the round counts as 0, so StatsAt returns the row's base values.
int CurIndex() {
    const ILevelManager* level = ILevelManager::Instance();
    return level ? level->curIndex : 0;
}

}  // namespace

void BossFactory::awake() {
    IBossFactory::SetInstance(this);
    BossPrefabs::Register();
}

engine::Ref<engine::SceneObject> BossFactory::InsBoss(int id) {
    return engine::Prefabs::instantiate(kBossPrefix + std::to_string(id));
}

engine::Ref<engine::SceneObject> BossFactory::InsBoss(const std::string& name) {
    return engine::Prefabs::instantiate(kPathPrefix + name);
}

std::optional<BossStats> BossFactory::StatsAt(int id) {
    const MonsterAttributeRow* row = baseTable<static_boss_attribute>::Find(id);
    if (!row) {
        engine::Log::error("BossFactory: no boss row " + std::to_string(id));
        return std::nullopt;
    }
    // Growth is linear in the round index: Hp 1000 with HpAdd 200 gives 1600 at index 3. An Ms1
    // that does not parse becomes speed 0.
    const int curIndex = CurIndex();
    return BossStats{row->Hp + curIndex * row->HpAdd, row->Dph + curIndex * row->DphAdd,
                     VaskAlgo::TryParseFloat(row->Ms1).value_or(0)};
}

engine::Entity BossFactory::InsEntityBoss(int id, float x, float y, float z, float strength) {
    const std::optional<BossStats> stats = StatsAt(id);
    ISpawner* spawner = ISpawner::Instance();
    if (!stats || !spawner) return {};
    // Strength scales both values, and damage is halved as well: dmg 40 at strength 1.5 gives 30.
    // The casts drop any fraction.
    const int bossHp = static_cast<int>(static_cast<float>(stats->hp) * strength);
    const int bossDamage = static_cast<int>(strength * 0.5f * static_cast<float>(stats->dmg));
    return spawner->SpawnBoss({x, y, z}, bossHp, bossDamage, stats->spd, bossHp, id);
}

engine::Ref<BossBase> BossFactory::BringIn(int id, engine::Vec3 at, float strength) {
    IBossFactory* factory = IBossFactory::Instance();
    const std::optional<BossStats> stats = StatsAt(id);
    if (!factory || !stats) return {};
    const engine::Ref<engine::SceneObject> object = factory->InsBoss(id);
    BossBase* boss = object ? object->getComponent<BossBase>() : nullptr;
    if (!boss) {
        engine::Log::error("BossFactory: no boss template for boss " + std::to_string(id));
        // Nothing else holds this object, so without the destroy it would stay in the scene.
        if (object) engine::destroy(*object);
        return {};
    }
    const engine::Entity entity = factory->InsEntityBoss(id, at.x, at.y, at.z, strength);
    object->transform().setPosition(at);
    boss->Init(stats->hp, stats->dmg, stats->spd, entity, BattleWorld::Default().world());
    if (auto* splitting = dynamic_cast<Boss4*>(boss)) splitting->InitState(1, 0, 0, 0);
    return boss;
}

}  // namespace game
