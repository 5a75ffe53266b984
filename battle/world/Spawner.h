#pragma once
// The battle scene's entity factory. At creation it turns the battle's
// templates into entity templates; then it makes enemies with their complete
// component set, the hero's entity, bosses and their bullets, arena fences and
// traps, marks every enemy to die and disposes of the entity world at the end
// of a fight. The secondary weapons' makers live in SpawnerWeapons, the
// pickups' and chests' in SpawnerPickups.cpp.
//
// Makers run on the main thread outside the simulation step, so their
// structural changes apply at once.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/services/ISpawner.h"
#include "battle/sim/Components.h"
#include "core/data/BattleTables.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

class BattleWorld;
class SpawnerWeapons;

class Spawner : public engine::Behaviour, public ISpawner {
public:
    // Sprite layout of the atlases the makers draw from (material index, grid).
    static constexpr int kEnemyMaterial = 0;
    static constexpr int kEnemyGridX = 32;
    static constexpr int kEnemyGridY = 16;
    static constexpr int kEnemyFrameCD = 24;
    static constexpr int kBloodMaterial = 4;
    static constexpr int kFenceCellX = 30;
    static constexpr int kFenceCellY = 6;
    static constexpr int kFenceHp = 9999999;
    static constexpr int kFenceDamage = 3;
    static constexpr float kEnemyDepth = 1;
    static constexpr float kStartGemDepth = 3;
    static constexpr int kStartGems = 15;
    static constexpr float kShooterCD = 3.0f;
    static constexpr int kShooterDamageFactor = 4;
    static constexpr float kChargerLifetime = 15;
    static constexpr float kTrapLifetime = 10;
    static constexpr float kAimedShotSpeed = 60;
    static constexpr int kAimedShotBullet = 2;  // "M101"'s shot: the third bullet template
    static constexpr const char* kAimedShooterId = "M101";

    static Spawner* Instance() { return instance_.get(); }

    // Entity templates, by the name of their template file entry.
    engine::Entity heroEntityPrefab;
    engine::Entity enemyEntityPrefab;
    engine::Entity enemyEntityPrefab1;
    engine::Entity enemyEntityPrefab2;
    engine::Entity bossEntityPrefab;
    engine::Entity fenceEntityPrefab;
    std::vector<engine::Entity> trapEntitys;  // trap kind k at k - 1
    std::vector<engine::Entity> bulletEntity;  // enemy bullet kind k at k - 1
    std::array<engine::Entity, 7> bossBulletEntity{};  // bosses 1 to 7 at id - 1
    engine::Entity bossBullet7Entity2;
    std::array<engine::Entity, 4> expEntitys{};
    std::array<engine::Entity, 4> itemEntitys{};  // 0 magnet, 1 meat
    engine::Entity textEntity;
    engine::Entity critEntity;
    engine::Entity deadAniEntity;
    engine::Entity poisonEntity;
    engine::Entity bombEntity;
    engine::Entity bloodEntity;
    engine::Entity stoneEntity;
    engine::Entity coinEntity;
    engine::Entity expFxEntity;

    // The entity world the makers write (the battle's default world).
    void SetWorld(BattleWorld& world);
    BattleWorld& battleWorld() const { return *world_; }
    engine::World& entityManager() const;

    // Turns every template into its entity template (also done at creation).
    // False, with each missing template logged, when the set is incomplete.
    bool ConvertTemplates();

    // ISpawner.
    engine::Entity SpawnEnemy(const EnemySpawn& spawn) override;
    engine::Entity SpawnHeroEntity() override;
    engine::Entity SpawnBoss(engine::Vec3 pos, int hp, int dmg, float spd, int maxHp, int bossID) override;
    void SpawnFence(engine::Vec3 pos) override;
    void SpawnTrap(int id, engine::Vec3 pos) override;
    void SpawnAllocTrap(int prefabID, int styleID, engine::Vec3 pos) override;
    void InsBoss1Bullet(engine::Vec3 pos, engine::Vec3 dire, int index, int dmg) override;
    void InsBoss2Bullet(engine::Vec3 pos, engine::Vec3 dire, int index, int dmg) override;
    void InsBoss3Bullet(engine::Vec3 pos, engine::Vec3 dire, int index, int dmg) override;
    void InsBoss4Bullet(engine::Vec3 pos, int dmg) override;
    void InsBoss5Bullet(engine::Vec3 pos, int dmg) override;
    void InsBoss6Bullet(engine::Vec3 pos, int dmg) override;
    void InsBoss7Bullet(engine::Vec3 pos, engine::Vec3 dire, int dmg, float lifeTime) override;
    void InsBoss7Bullet2(engine::Vec3 pos, int offset, int dmg, float lifeTime) override;
    void SpawnItem() override;
    void SpawnMeat(engine::Vec3 pos) override;
    void SpawnMagnet(engine::Vec3 pos) override;
    void SpawnTreasure(engine::Vec3 pos, int result) override;
    void W001Skill(int level) override;
    void InsW002(int level) override;
    void ClearAllEnemies() override;
    void ClearAllEntities() override;

    // The enemy template for a size: 1 -> enemyEntityPrefab, 2 -> enemyEntityPrefab2,
    // any other -> enemyEntityPrefab1.
    engine::Entity ScaleForEntityPrefab(float scale) const;
    // Experience of gem kind 1 to 4 (Stone1..Stone4 of item-director row 1), else 0.
    static int mappingExp(int kind);
    // The gem kind 0 to 3 for four drop probabilities: the first whose fresh
    // roll in [0, 1] is at most its probability; 3 whatever its roll.
    static int getDrop(const std::array<float, 4>& probabilities);
    // The four probabilities of a Drop text, or nothing when it has fewer.
    static std::optional<std::array<float, 4>> ParseDrop(const std::string& drop);
    // A spawn of a monster row at level 0 (walk and death cells of the map kind in play).
    static EnemySpawn MonsterSpawn(const MonsterAttributeRow& row, engine::Vec3 pos, float strength,
                                   int specialType);
    // One aimed shot of the third bullet template from the enemy at the hero.
    void bulletFire(engine::Vec3 enemyPos, int dmg);

    // The secondary weapons (their makers and timers).
    SpawnerWeapons& weapons() { return *weapons_; }

    Spawner();
    ~Spawner() override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Entity instantiate(engine::Entity prefab, engine::Vec3 pos);
    void placeStartGems();
    void initGemValues();
    engine::Entity spawnBossBullet(int bossId, engine::Vec3 pos, const BossBulletTag& bullet);
    void spawnTrapAt(engine::Entity prefab, int kind, engine::Vec3 pos);
    engine::Routine trapRoutine(engine::Entity trap, int kind, float lifetime);

    BattleWorld* world_ = nullptr;
    std::unique_ptr<SpawnerWeapons> weapons_;

    static inline engine::Ref<Spawner> instance_;
};

}  // namespace game
