/*
 * Builds the battle's entities by copying templates and adding components filled from table rows
 * or fixed values. awake chooses the world and gathers the templates into members, and start gives
 * the gem templates their values and places the first gems; the spawn methods rely on both. The
 * private instantiate does most of the copying: it sets the position and returns a null entity
 * when a template is missing, which callers must check. Components shared by later copies, such as
 * gem values and the poison cloud, are put on the template itself. Weapon work is passed on to
 * SpawnerWeapons.
 */
#include "battle/world/Spawner.h"

#include <cmath>
#include <iterator>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "battle/services/IBattleHeroManager.h"
#include "battle/sim/BattleRandom.h"
#include "battle/sim/BattleWorld.h"
#include "battle/world/BattleEffects.h"
#include "battle/world/SpawnerWeapons.h"
#include "core/data/BattleTables.h"
#include "core/common/VaskAlgo.h"
#include "core/state/GlabolData.h"
#include "engine/base/Log.h"
#include "engine/ecs/TemplateLibrary.h"
#include "engine/ecs/World.h"
#include "engine/res/Resources.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"

namespace game {

namespace {

constexpr int kPoisonerType = 3;
constexpr int kChaser = 4;
constexpr int kCharger = 1;
constexpr float kEliteScale = 2;
constexpr float kDrawScale = 0.5f;
constexpr float kBloodScale = 1.5f;
constexpr int kBloodFrames = 18;
constexpr int kBloodFrameCD = 6;
constexpr int kBloodGridX = 6;
constexpr int kBloodGridY = 3;
constexpr PoisonTag kPoisonCloud{3, 0, 50};
constexpr int kBossBulletDamage = 50;
constexpr int kBossBulletCount = 7;
constexpr int kGemKinds = 4;
constexpr const char* kPetrifyTrail = "Fx/FX_B007_S1_1_Trail";
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
// The sprite sheets by material index, as the asset manifest makes them.
const char* const kSpriteMaterials[] = {
    "Sheets/enemy_atlas",   "Sheets/digits",          "Sheets/poison_cloud", "Sheets/burning_area",
    "Sheets/blood_splash",  "Sheets/coin_shower",     "Sheets/gems",         "Sheets/explosion_small",
    "Sheets/explosion_big", "Sheets/flame",           "Sheets/death_explosion",
};

// Without a hero manager the hero counts as standing at a default-made position.
engine::Vec3 HeroPosition() {
    const IBattleHeroManager* hero = IBattleHeroManager::Instance();
    return hero ? hero->POS() : engine::Vec3{};
}

// Fills a one-frame sprite that starts at the given cell. Callers that want animation raise
// frameCount and set frameTimerCD afterwards.
SpriteSheetAnimation_Data StillSprite(int gridX, int gridY, int cellX, int cellY, float scale, int material) {
    SpriteSheetAnimation_Data sprite;
    sprite.currentFrame = 0;
    sprite.frameCount = 1;
    sprite.UvGrid_X = gridX;
    sprite.UvGrid_Y = gridY;
    sprite.flip = 1;
    sprite.beginXIndex = cellX;
    sprite.beginYIndex = cellY;
    sprite.firstKey = true;
    sprite.scaleX = sprite.scaleY = scale;
    sprite.matIndex = material;
    return sprite;
}

}  // namespace

// SpawnerWeapons receives a reference to a Spawner still under construction, so its constructor
// may keep the reference but must not rely on this object's state.
Spawner::Spawner() : weapons_(std::make_unique<SpawnerWeapons>(*this)) {}

// Defined here, where SpawnerWeapons is a complete type, as a unique_ptr needs to delete it.
Spawner::~Spawner() = default;

// Call this before awake, which otherwise takes the default world and gathers its templates. The
// world is not owned and must outlive its use here.
void Spawner::SetWorld(BattleWorld& world) { world_ = &world; }

engine::World& Spawner::entityManager() const { return world_->world(); }

void Spawner::awake() {
    instance_ = this;
    ISpawner::SetInstance(this);
    if (!world_) world_ = &BattleWorld::Default();
    spriteMaterials.assign(std::begin(kSpriteMaterials), std::end(kSpriteMaterials));
    // The first trap's prefab stands for the whole set: if it is registered, the effects are not
    // registered again.
    if (!engine::Prefabs::contains("Traps/Trap1")) BattleEffects::RegisterPrefabs();
    SpawnerWeapons::RegisterLooks();
    ConvertTemplates();
}

void Spawner::start() {
    // Gem values go on the templates first, because placeStartGems copies a template and the
    // copies take the components it has by then.
    initGemValues();
    weapons_->insWeaponChecker();
    placeStartGems();
}

void Spawner::onDestroy() {
    // A newer Spawner may have taken the place already, so only this object's own entry is
    // cleared.
    if (instance_.get() == this) instance_.reset();
}

// Looks up all the templates even when some are missing, so one run finds every gap, and returns
// false if any was missing. The members of missing templates stay null, and the spawn methods
// handle that later.
bool Spawner::ConvertTemplates() {
    engine::TemplateLibrary& templates = world_->templates();
    // The hero template stands for the whole set: the folder is loaded only when that one is
    // absent.
    if (!templates.contains("heroEntityPrefab")) {
        if (const auto folder = engine::Resources::resolve(BattleWorld::kTemplateFolder)) {
            world_->LoadTemplates(*folder);
        }
    }
    bool complete = true;
    const auto take = [&](const std::string& name) {
        const engine::Entity entity = templates.find(name);
        complete = complete && !entity.isNull();
        return entity;
    };
    // Collects stem1, stem2 and so on up to the first gap, so a template numbered after a gap is
    // not found. Number k ends up at index k - 1.
    const auto takeAll = [&](const std::string& stem) {
        std::vector<engine::Entity> list;
        for (int k = 1; templates.contains(stem + std::to_string(k)); ++k) list.push_back(take(stem + std::to_string(k)));
        if (list.empty()) take(stem + "1");  // logs the missing first element
        return list;
    };
    heroEntityPrefab = take("heroEntityPrefab");
    enemyEntityPrefab = take("enemyEntityPrefab");
    enemyEntityPrefab1 = take("enemyEntityPrefab1");
    enemyEntityPrefab2 = take("enemyEntityPrefab2");
    bossEntityPrefab = take("bossEntityPrefab");
    for (int k = 1; k <= kBossBulletCount; ++k) {
        bossBulletEntity[static_cast<std::size_t>(k - 1)] = take("bossBullet" + std::to_string(k) + "Entity");
    }
    bossBullet7Entity2 = take("bossBullet7Entity2");
    fenceEntityPrefab = take("fenceEntityPrefab");
    trapEntitys = takeAll("trapEntity");
    bulletEntity = takeAll("bulletEntity");
    for (int k = 0; k < kGemKinds; ++k) {
        expEntitys[static_cast<std::size_t>(k)] = take("expEntity" + std::to_string(k + 1));
        itemEntitys[static_cast<std::size_t>(k)] = take("itemEntity" + std::to_string(k + 1));
    }
    textEntity = take("textEntity");
    critEntity = take("critEntity");
    poisonEntity = take("poisonEntity");
    bombEntity = take("bombEntity");
    bloodEntity = take("bloodEntity");
    stoneEntity = take("stoneEntity");
    coinEntity = take("coinEntity");
    expFxEntity = take("expFxEntity");
    deadAniEntity = take("deadAniEntity");
    // The weapons come first in the condition so that their templates are converted even when
    // complete is already false.
    return weapons_->ConvertTemplates(templates) && complete;
}

// Start ---------------------------------------------------------------------

int Spawner::mappingExp(int kind) {
    // The values for all four gem kinds come from row 1. A missing row or a kind outside 1 to 4
    // gives 0.
    const static_item_director* row = baseTable<static_item_director>::Find(1);
    if (!row) return 0;
    switch (kind) {
        case 1: return row->Stone1;
        case 2: return row->Stone2;
        case 3: return row->Stone3;
        case 4: return row->Stone4;
        default: return 0;
    }
}

void Spawner::initGemValues() {
    engine::World& world = entityManager();
    for (int i = 0; i < kGemKinds; ++i) {
        const engine::Entity gem = expEntitys[static_cast<std::size_t>(i)];
        if (!world.exists(gem)) continue;
        // Written to the template, so each gem copied from it later carries its value. Kinds count
        // from 1 in the table and from 0 in the array, hence i + 1.
        world.add(gem, ExpTag{false, 0, {}, mappingExp(i + 1), 0.5f, expFxEntity});
    }
}

void Spawner::placeStartGems() {
    const engine::Vec3 hero = HeroPosition();
    for (int i = 0; i < kStartGems; ++i) {
        const engine::Vec2 direction = RandomUnitDirection();
        const float a = RandomBetween(1, 2);
        const float b = RandomBetween(1, 2);
        // The distance is drawn between two draws that each lie between 1 and 2, so values near
        // 1.5 are more frequent than values near either end.
        const float r = RandomBetween(a, b);
        instantiate(expEntitys[0], {hero.x + direction.x * r, hero.y + direction.y * r, kStartGemDepth});
    }
}

// Enemies -------------------------------------------------------------------

engine::Entity Spawner::ScaleForEntityPrefab(float scale) const {
    // Exact comparison works because 1 and 2 have exact float values. Other scales, such as 1.5,
    // take enemyEntityPrefab1.
    if (scale == 1) return enemyEntityPrefab;
    if (scale == kEliteScale) return enemyEntityPrefab2;
    return enemyEntityPrefab1;
}

// Returns the first four numbers and ignores further ones. Text that throws while being read and
// text with fewer than four numbers both give nullopt, which SpawnEnemy replaces with a fallback.
std::optional<std::array<float, 4>> Spawner::ParseDrop(const std::string& drop) {
    std::vector<float> numbers;
    try {
        numbers = VaskAlgo::GetFloatListFromString(drop);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (numbers.size() < 4) return std::nullopt;
    return std::array<float, 4>{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// Turns a table row into the values SpawnEnemy needs, without touching the world. The gold
// challenge map uses its own sprite cells for walking and dying.
EnemySpawn Spawner::MonsterSpawn(const MonsterAttributeRow& row, engine::Vec3 pos, float strength, int specialType) {
    const bool gold = GlabolData::CurMapKind == GlabolData::kGoldChallengeMap;
    const std::vector<int> walk = VaskAlgo::GetNumListFromString(gold ? row.GoldmoveKey : row.MoveKey);
    const std::vector<int> dead = VaskAlgo::GetNumListFromString(gold ? row.GolddeadKey : row.DeadKey);
    EnemySpawn spawn;
    spawn.id = row.CharacterId;
    // A key with fewer than two numbers leaves the cell at its default instead of reading past the
    // list.
    if (walk.size() >= 2) std::tie(spawn.normalX, spawn.normalY) = std::tie(walk[0], walk[1]);
    spawn.normalLen = row.MoveLen;
    if (dead.size() >= 2) std::tie(spawn.deadX, spawn.deadY) = std::tie(dead[0], dead[1]);
    spawn.deadLen = row.DeadLen;
    spawn.hp = row.Hp;
    spawn.dmg = row.Dph;
    spawn.pos = pos;
    // Unreadable text gives speed 0, a monster that stands still, and scale 1, the ordinary size.
    spawn.spd = VaskAlgo::TryParseFloat(row.Ms1).value_or(0);
    spawn.scale = VaskAlgo::TryParseFloat(row.Scale).value_or(1);
    spawn.monsterStrength = strength;
    spawn.drop = row.Drop;
    spawn.specialType = specialType;
    spawn.monsterType = row.Type;
    spawn.bulletID = row.PjId;
    return spawn;
}

// Each kind gets its own roll, in order, and the first success wins. With 0.5 in each place the
// odds are 50, 25 and 12.5 percent, and the last kind takes the remaining 12.5. The fourth number
// has no influence.
int Spawner::getDrop(const std::array<float, 4>& probabilities) {
    for (int k = 0; k < 4; ++k) {
        const float roll = engine::Random::value();
        if (k == 3 || roll <= probabilities[static_cast<std::size_t>(k)]) return k;
    }
    return 3;
}

// Returns the new enemy, or a null entity if its bullet or its template is missing. One of three
// roles is chosen first, shooter before poisoner, then movement, sprite, stats and drop are added.
engine::Entity Spawner::SpawnEnemy(const EnemySpawn& spawn) {
    // Everything that can fail is checked first, so an enemy is made whole or not at all.
    // A drop text without four numbers passes no roll, so the enemy drops the last gem kind.
    constexpr std::array<float, 4> kNoRollPasses{-1, -1, -1, -1};
    std::optional<std::array<float, 4>> drop = ParseDrop(spawn.drop);
    if (!drop) {
        engine::Log::error("Spawner: monster " + spawn.id + " has a drop text \"" + spawn.drop +
                           "\" without four numbers; it drops the last gem kind");
        drop = kNoRollPasses;
    }
    const bool shooter = spawn.bulletID != 0;
    // Bullet ids count from 1, and 0 means the monster does not shoot. The check protects the
    // index bulletID - 1 used below.
    if (shooter && (spawn.bulletID < 1 || spawn.bulletID > static_cast<int>(bulletEntity.size()))) {
        engine::Log::error("Spawner: monster " + spawn.id + " fires bullet " + std::to_string(spawn.bulletID) +
                           ", which has no template; not spawned");
        return {};
    }
    engine::World& world = entityManager();
    // The given z is dropped: enemies are all placed at kEnemyDepth.
    const engine::Entity enemy = instantiate(ScaleForEntityPrefab(spawn.scale), {spawn.pos.x, spawn.pos.y, kEnemyDepth});
    if (enemy.isNull()) return {};

    engine::Entity poison;
    bool deadWillBomb = false;
    if (shooter) {
        world.add(enemy, FireTimeComponent{0, kShooterCD, kShooterDamageFactor * spawn.dmg});
        world.add(enemy, Spawner_SpawnAndRemove{bulletEntity[static_cast<std::size_t>(spawn.bulletID - 1)]});
    } else if (spawn.monsterType == kPoisonerType) {
        // The cloud's values go on the shared poison template, so clouds copied from it have them.
        // The enemy itself only keeps a reference to the template.
        if (world.exists(poisonEntity)) world.add(poisonEntity, kPoisonCloud);
        poison = poisonEntity;
        deadWillBomb = true;
    }
    const IBattleHeroManager* hero = IBattleHeroManager::Instance();
    // Coins are set only on the gold challenge map, and the bomb only while the hero's AbilityBomb
    // is at least 1; otherwise the null entity stands for none.
    const engine::Entity coin = GlabolData::CurMapKind == GlabolData::kGoldChallengeMap ? coinEntity : engine::Entity{};
    const engine::Entity bomb = hero && hero->AbilityBomb >= 1 ? bombEntity : engine::Entity{};

    const bool leftOfHero = spawn.pos.x < HeroPosition().x;
    int flip = 1;
    bool ignoreFacePlayer = false;
    // A charger gets diagonal movement and a limited life, and keeps the facing it starts with.
    // Other types get MoveForward and do not set ignoreFacePlayer.
    if (spawn.specialType == kCharger) {
        world.add(enemy, MoveDiagonalComponent{spawn.spd, false, {}});
        world.add(enemy, Lifetime{kChargerLifetime});
        flip = leftOfHero ? 1 : -1;
        ignoreFacePlayer = true;
    } else {
        world.add(enemy, MoveForward{spawn.spd, false});
        if (spawn.specialType == kChaser) flip = leftOfHero ? 1 : -1;
    }
    world.add(enemy, SpawnerText{textEntity, critEntity});
    world.add(enemy, SpawnerDeadAni{deadAniEntity});

    // The drawn size is half the table's scale, so an elite of scale 2 is drawn at 1.
    SpriteSheetAnimation_Data sprite = StillSprite(kEnemyGridX, kEnemyGridY, spawn.normalX, spawn.normalY,
                                                   spawn.scale * kDrawScale, kEnemyMaterial);
    // A frame count below 1 would divide by zero in the animation.
    sprite.frameCount = std::max(1, spawn.normalLen);
    sprite.frameTimerCD = kEnemyFrameCD;
    sprite.flip = flip;
    sprite.ignoreFacePlayer = ignoreFacePlayer;
    world.add(enemy, sprite);

    // The splash is set up on the template, not on the enemy; stats below only refer to it.
    if (world.exists(bloodEntity)) {
        SpriteSheetAnimation_Data blood = StillSprite(kBloodGridX, kBloodGridY, 0, 0, kBloodScale, kBloodMaterial);
        blood.frameCount = kBloodFrames;
        blood.frameTimerCD = kBloodFrameCD;
        blood.readAll = true;
        world.add(bloodEntity, blood);
    }

    EnemyComponent stats;
    // Fractions are cut off: 15 hp at strength 1.5 is 22.5 and becomes 22.
    stats.MaxHp = stats.Hp = static_cast<int>(static_cast<float>(spawn.hp) * spawn.monsterStrength);
    // Contact damage is half the table value times the strength: 15 at strength 1.5 gives 11.25,
    // stored as 11.
    stats.Damage = static_cast<int>(spawn.monsterStrength * 0.5f * static_cast<float>(spawn.dmg));
    // Only this copy is a whole number: a speed of 1.5 is stored here as 1, while the movement
    // component added above keeps 1.5.
    stats.Spd = static_cast<int>(spawn.spd);
    stats.DeadKeyBeginX = spawn.deadX;
    stats.DeadKeyBeginY = spawn.deadY;
    stats.DeadAniLen = spawn.deadLen;
    stats.DeadWillBomb = deadWillBomb;
    stats.poisonEntity = poison;
    stats.selfBombEntity = bomb;
    stats.bloodEntity = bloodEntity;
    stats.coinEntity = coin;
    stats.deadAppearTreasure = spawn.scale == kEliteScale;
    world.add(enemy, stats);

    // The gem is chosen at spawn, not at death, so the enemy carries its drop from the start.
    world.add(enemy, SpawnerExp{expEntitys[static_cast<std::size_t>(getDrop(*drop))]});
    // This one monster also fires a single aimed shot as it appears, from the given position and
    // with the table damage, not scaled by strength.
    if (spawn.id == kAimedShooterId) bulletFire(spawn.pos, spawn.dmg);
    return enemy;
}

void Spawner::bulletFire(engine::Vec3 enemyPos, int dmg) {
    // kAimedShotBullet is an index from 0, so the list must be longer than it; the message adds 1
    // to give the template's number.
    if (static_cast<int>(bulletEntity.size()) <= kAimedShotBullet) {
        engine::Log::error("Spawner: no bullet template " + std::to_string(kAimedShotBullet + 1) + " for the aimed shot");
        return;
    }
    const engine::Entity bullet = instantiate(bulletEntity[kAimedShotBullet], enemyPos);
    if (bullet.isNull()) return;
    const engine::Vec2 d = SafeNormalize(HeroPosition().xy() - enemyPos.xy());
    // Measured anticlockwise from straight up and brought into 0 to 360: a hero to the right gives
    // -90, stored as 270, and one to the left gives 90.
    float degrees = -std::atan2(d.x, d.y) * kRadToDeg;
    if (degrees < 0) degrees += 360;
    engine::World& world = entityManager();
    world.add(bullet, Rotation{Quaternion::aboutZ(degrees)});
    world.add(bullet, BulletComponent{kAimedShotSpeed, {d.x, d.y, 0}, dmg});
}

// Hero and bosses -------------------------------------------------------------

engine::Entity Spawner::SpawnHeroEntity() {
    if (!entityManager().exists(heroEntityPrefab)) {
        engine::Log::error("Spawner: no hero template");
        return {};
    }
    // Copies the template through the world directly, so the hero keeps the template's position,
    // unlike entities made by this class's own instantiate.
    return entityManager().instantiate(heroEntityPrefab);
}

// The unnamed parameter is ignored. The speed loses its fraction, and the damage text is given
// without a template for critical hits.
engine::Entity Spawner::SpawnBoss(engine::Vec3 pos, int hp, int dmg, float spd, int, int bossID) {
    const engine::Entity boss = instantiate(bossEntityPrefab, pos);
    if (boss.isNull()) return {};
    engine::World& world = entityManager();
    world.add(boss, SpawnerText{textEntity, {}});
    BossComponent stats;
    stats.maxHp = stats.Hp = hp;
    stats.Damage = dmg;
    stats.Spd = static_cast<int>(spd);
    stats.bossID = bossID;
    world.add(boss, stats);
    engine::Log::info("boss最大hp:" + std::to_string(hp));
    world.add<EnemyTag>(boss);
    return boss;
}

// bossId must be 1 to 7, as it is used unchecked as the index bossId - 1. The caller fills the
// tag; a plain Rotation is added to each bullet.
engine::Entity Spawner::spawnBossBullet(int bossId, engine::Vec3 pos, const BossBulletTag& bullet) {
    const engine::Entity entity = instantiate(bossBulletEntity[static_cast<std::size_t>(bossId - 1)], pos);
    if (entity.isNull()) return {};
    entityManager().add(entity, bullet);
    entityManager().add(entity, Rotation{});
    return entity;
}

namespace {

BossBulletTag AimedBossBullet(engine::Vec3 dire, int index, bool rebound) {
    BossBulletTag bullet;
    bullet.Damage = 50;
    bullet.Range = 0.2f;
    bullet.direction = dire;
    // Index 1 is the middle shot with offset 0; indices 0 and 2 give -1 and 1.
    bullet.offset = index - 1;
    bullet.rebound = rebound;
    return bullet;
}

// For bullets without a given direction, which stays at its default. Their range of 0.5 is wider
// than the aimed bullets' 0.2.
BossBulletTag AreaBossBullet(int damage, bool tracking) {
    BossBulletTag bullet;
    bullet.Damage = damage;
    bullet.Range = 0.5f;
    bullet.isTrackingBullet = tracking;
    return bullet;
}

}  // namespace

void Spawner::InsBoss1Bullet(engine::Vec3 pos, engine::Vec3 dire, int index, int) {
    // Bosses 1 and 3 fire bullets with rebound set, boss 2 without. The last parameter is ignored
    // in all three.
    spawnBossBullet(1, pos, AimedBossBullet(dire, index, true));
}

void Spawner::InsBoss2Bullet(engine::Vec3 pos, engine::Vec3 dire, int index, int) {
    spawnBossBullet(2, pos, AimedBossBullet(dire, index, false));
}

void Spawner::InsBoss3Bullet(engine::Vec3 pos, engine::Vec3 dire, int index, int) {
    spawnBossBullet(3, pos, AimedBossBullet(dire, index, true));
}

void Spawner::InsBoss4Bullet(engine::Vec3 pos, int) { spawnBossBullet(4, pos, AreaBossBullet(kBossBulletDamage, false)); }

void Spawner::InsBoss5Bullet(engine::Vec3 pos, int) {
    // Boss 5's bullet is the only one marked as tracking, and it also gets a RotComponent.
    const engine::Entity bullet = spawnBossBullet(5, pos, AreaBossBullet(kBossBulletDamage, true));
    if (!bullet.isNull()) entityManager().add<RotComponent>(bullet);
}

// Boss 6 passes its own damage on; bosses 4 and 5 ignore theirs and use the fixed 50.
void Spawner::InsBoss6Bullet(engine::Vec3 pos, int dmg) { spawnBossBullet(6, pos, AreaBossBullet(dmg, false)); }

void Spawner::InsBoss7Bullet(engine::Vec3 pos, engine::Vec3 dire, int, float lifeTime) {
    BossBulletTag tag;
    // This bullet comes with its direction and is marked as initialised. InsBoss7Bullet2 sets
    // neither and passes an offset instead.
    tag.hasInit = true;
    tag.Damage = kBossBulletDamage;
    tag.spd = 1.0f;
    tag.Range = 0.25f;
    tag.direction = dire;
    tag.touchDes = true;
    const engine::Entity bullet = spawnBossBullet(7, pos, tag);
    // A lifeTime of 0 means no time limit: no Lifetime is added.
    if (!bullet.isNull() && lifeTime != 0) entityManager().add(bullet, Lifetime{lifeTime});
}

void Spawner::InsBoss7Bullet2(engine::Vec3 pos, int offset, int, float lifeTime) {
    // Uses a second template outside the numbered array, so it repeats the steps of
    // spawnBossBullet instead of calling it.
    const engine::Entity bullet = instantiate(bossBullet7Entity2, pos);
    if (bullet.isNull()) return;
    BossBulletTag tag;
    tag.Damage = kBossBulletDamage;
    tag.spd = 1.0f;
    tag.Range = 0.25f;
    tag.offset = offset;
    tag.isPetrifactionBullet = true;
    tag.touchDes = true;
    engine::World& world = entityManager();
    world.add(bullet, tag);
    world.add(bullet, Rotation{});
    // The trail is a scene object, not an entity; the tag ties it to this bullet.
    world.add(bullet, PrefabTag{engine::Prefabs::instantiate(kPetrifyTrail)});
    if (lifeTime != 0) world.add(bullet, Lifetime{lifeTime});
}

// Fences and traps ------------------------------------------------------------

void Spawner::SpawnFence(engine::Vec3 pos) {
    const engine::Entity fence = instantiate(fenceEntityPrefab, pos);
    if (fence.isNull()) return;
    engine::World& world = entityManager();
    world.add(fence, SpawnerText{textEntity, {}});
    SpriteSheetAnimation_Data sprite =
        StillSprite(kEnemyGridX, kEnemyGridY, kFenceCellX, kFenceCellY, kDrawScale, kEnemyMaterial);
    sprite.frameTimerCD = kEnemyFrameCD;
    world.add(fence, sprite);
    // A fence carries the same component as an enemy, so ClearAllEnemies marks fences too. IsFence
    // tells them apart.
    EnemyComponent stats;
    stats.MaxHp = stats.Hp = kFenceHp;
    stats.Damage = kFenceDamage;
    stats.IgnoreRepel = true;
    stats.IsFence = true;
    world.add(fence, stats);
}

// Trap ids count from 1 here, so id 1 takes trapEntitys[0].
void Spawner::SpawnTrap(int id, engine::Vec3 pos) {
    engine::Log::info("id:" + std::to_string(id));
    if (id < 1 || id > static_cast<int>(trapEntitys.size())) {
        engine::Log::error("Spawner: no trap template " + std::to_string(id));
        return;
    }
    spawnTrapAt(trapEntitys[static_cast<std::size_t>(id - 1)], id, pos);
}

// prefabID is a plain index from 0, unlike in SpawnTrap: 2 takes the third template but the look
// "Traps/Trap2". The unnamed style is ignored.
void Spawner::SpawnAllocTrap(int prefabID, int, engine::Vec3 pos) {
    if (prefabID < 0 || prefabID >= static_cast<int>(trapEntitys.size())) {
        engine::Log::error("Spawner: no trap template at " + std::to_string(prefabID));
        return;
    }
    spawnTrapAt(trapEntitys[static_cast<std::size_t>(prefabID)], prefabID, pos);
}

void Spawner::spawnTrapAt(engine::Entity prefab, int kind, engine::Vec3 pos) {
    const engine::Entity trap = instantiate(prefab, pos);
    if (!trap.isNull()) startRoutine(trapRoutine(trap, kind, kTrapLifetime));
}

// Gives the trap entity its look, waits out its life and then swaps in the closing effect. The
// parameters are passed by value, so they remain valid across the wait.
engine::Routine Spawner::trapRoutine(engine::Entity trap, int kind, float lifetime) {
    const std::string look = "Traps/Trap" + std::to_string(kind);
    const engine::Ref<engine::SceneObject> object = engine::Prefabs::instantiate(look);
    engine::World& world = entityManager();
    if (world.exists(trap)) {
        world.add(trap, PrefabTag{object});
        world.add(trap, TrapTag{1, lifetime});
        // The entity's life equals the wait below, so the entity and its look end at about the
        // same time.
        world.add(trap, Lifetime{lifetime});
    }
    co_await engine::waitSeconds(lifetime);
    // The closing effect repeats the number: kind 2 uses "Traps/Trap2_2".
    const engine::Ref<engine::SceneObject> after =
        engine::Prefabs::instantiate(look + "_" + std::to_string(kind));
    if (object) {
        // The position is copied before the old look is destroyed, so the effect appears where the
        // trap was.
        if (after) after->transform().setPosition(object->transform().position());
        engine::destroy(*object);
    }
}

// Clearing --------------------------------------------------------------------

void Spawner::ClearAllEnemies() {
    // Only sets a flag on each enemy; nothing is removed during the query.
    entityManager().query<EnemyComponent>().forEach(
        [](engine::Entity, std::uint32_t, EnemyComponent& enemy) { enemy.DeadBySystem = true; });
}

void Spawner::ClearAllEntities() { world_->Reset(); }

// Weapons the cards rebuild -----------------------------------------------------

void Spawner::W001Skill(int level) { weapons_->W001Skill(level); }

void Spawner::InsW002(int level) { weapons_->InsW002(level); }

// Shared ------------------------------------------------------------------------

engine::Entity Spawner::instantiate(engine::Entity prefab, engine::Vec3 pos) {
    engine::World& world = entityManager();
    // Also catches members left null by ConvertTemplates, so a missing template costs a log line
    // and a null result.
    if (!world.exists(prefab)) {
        engine::Log::error("Spawner: a template is missing; nothing made");
        return {};
    }
    const engine::Entity entity = world.instantiate(prefab);
    // Added after the copy, so the given position applies and not the template's.
    world.add(entity, Position{pos});
    return entity;
}

}  // namespace game
