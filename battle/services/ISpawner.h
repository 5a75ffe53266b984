#pragma once
// What the battle systems, the director, the hero, the bosses and the
// interface use of the battle's entity factory. Spawner implements it and
// registers itself when the battle scene makes it.

#include <string>
#include <vector>

#include "core/state/CardRef.h"
#include "engine/base/Math.h"
#include "engine/ecs/Entity.h"

namespace game {

// The monster of a spawn, as the director reads it from its table row.
struct EnemySpawn {
    std::string id;          // CharacterId ("M101" fires one aimed shot at once)
    int normalX = 0, normalY = 0;  // first walk cell in the enemy sheet
    int normalLen = 0;
    int deadX = 0, deadY = 0;  // first death cell
    int deadLen = 0;
    int hp = 0;
    int dmg = 0;
    engine::Vec3 pos;
    float spd = 0;
    float scale = 1;             // 1, 2 (elite) or another size
    float monsterStrength = 1;
    std::string drop;            // four probabilities joined by "|"
    int specialType = 0;         // 4 chaser, 1 straight charge
    int monsterType = 0;         // 3 poisoner
    int bulletID = 0;            // PjId: 0 none, else the bullet template from 1
};

class ISpawner {
public:
    virtual ~ISpawner() = default;

    // Sprite sheets by material index (resource paths), for the sprite renderer.
    std::vector<std::string> spriteMaterials;

    // Enemies, hero, bosses ----------------------------------------------
    // The enemy entity with its complete component set; null when the row is
    // unusable (logged), never a half-built enemy.
    virtual engine::Entity SpawnEnemy(const EnemySpawn& spawn) = 0;
    virtual engine::Entity SpawnHeroEntity() = 0;
    // maxHp is not used: the boss starts at full hp.
    virtual engine::Entity SpawnBoss(engine::Vec3 pos, int hp, int dmg, float spd, int maxHp, int bossID) = 0;
    virtual void SpawnFence(engine::Vec3 pos) = 0;
    virtual void SpawnTrap(int id, engine::Vec3 pos) = 0;
    virtual void SpawnAllocTrap(int prefabID, int styleID, engine::Vec3 pos) = 0;

    // Boss bullets -------------------------------------------------------
    virtual void InsBoss1Bullet(engine::Vec3 pos, engine::Vec3 dire, int index, int dmg) = 0;
    virtual void InsBoss2Bullet(engine::Vec3 pos, engine::Vec3 dire, int index, int dmg) = 0;
    virtual void InsBoss3Bullet(engine::Vec3 pos, engine::Vec3 dire, int index, int dmg) = 0;
    virtual void InsBoss4Bullet(engine::Vec3 pos, int dmg) = 0;
    virtual void InsBoss5Bullet(engine::Vec3 pos, int dmg) = 0;
    virtual void InsBoss6Bullet(engine::Vec3 pos, int dmg) = 0;
    virtual void InsBoss7Bullet(engine::Vec3 pos, engine::Vec3 dire, int dmg, float lifeTime) = 0;
    virtual void InsBoss7Bullet2(engine::Vec3 pos, int offset, int dmg, float lifeTime) = 0;

    // Pickups and chests -------------------------------------------------
    // A magnet or a meat, one unit above the hero.
    virtual void SpawnItem() = 0;
    virtual void SpawnMeat(engine::Vec3 pos) = 0;
    virtual void SpawnMagnet(engine::Vec3 pos) = 0;
    // A chest granting `result` rewards (1 to 3) near pos.
    virtual void SpawnTreasure(engine::Vec3 pos, int result) = 0;

    // Secondary weapons rebuilt by the level-up cards ---------------------
    virtual void W001Skill(int level) = 0;
    virtual void InsW002(int level) = 0;

    // Clearing -----------------------------------------------------------
    // Every entity with EnemyComponent (fences too) dies in the next step.
    virtual void ClearAllEnemies() = 0;
    // Disposes the entity world and starts an empty one.
    virtual void ClearAllEntities() = 0;

    static ISpawner* Instance() { return instance_.get(); }
    static void SetInstance(CardRef<ISpawner> spawner) { instance_ = spawner; }

private:
    static inline CardRef<ISpawner> instance_;
};

}  // namespace game
