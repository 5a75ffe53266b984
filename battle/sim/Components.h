#pragma once
// Every component of the battle's entity world, fields in declaration order.
// Value components are plain records; tags are empty; the three managed ones
// hold scene references and are touched on the main thread only.
//
// Depths: moving enemies 1, enemy and boss bullets 0, digits -99 on an enemy
// (1 on a boss) and -5 while animated, crit marks 0 then -1, death animations
// and new gems 0.01, coin showers and poison clouds 2, death explosions 1.
// Distances are planar (x, y); z orders drawing.

#include "battle/sim/BattleMath.h"
#include "engine/base/Math.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Transform;
class World;
}  // namespace engine

namespace game {

using engine::Entity;

// World placement -----------------------------------------------------------

struct Position {
    engine::Vec3 Value;
};
struct Rotation {
    Quaternion Value;
};
// Per-axis scale (crit marks, collection flashes, some bullets and weapons).
struct Scale {
    engine::Vec3 Value = engine::Vec3::one();
};

// Enemies -------------------------------------------------------------------

struct EnemyComponent {
    int MaxHp = 0;
    int Hp = 0;
    int Damage = 0;  // contact damage to the hero
    int Spd = 0;
    int DeadKeyBeginX = 0;  // first death-animation cell in the 32 x 16 enemy sheet
    int DeadKeyBeginY = 0;
    int DeadAniLen = 0;
    bool DeadBySystem = false;  // cleared by the battle world: dies like a kill
    bool isMainWeaponAttack = false;
    bool DeadWillBomb = false;  // leaves a poison cloud
    Entity poisonEntity;        // templates of what its death or a hit leaves
    Entity selfBombEntity;
    Entity bloodEntity;
    Entity coinEntity;
    bool IgnoreRepel = false;
    bool IsFence = false;  // boss-arena fence: weapons never damage it
    bool deadAppearTreasure = false;
    bool weakState = false;  // halo-weakened: contact damage x 0.3
};

// Hit flash, hit cooldown and knock-back state (enemies and bosses).
struct EnemyFxComponent {
    bool willFx = false;
    int firstPart = 0;
    float fxSpd = 0;
    float recoverTime = 0;  // hit cooldown left, seconds
    float oriSize = 0;
    bool isRepeling = false;
    float repelTime = 0;
    engine::Vec3 repelDire;
    float repelPower = 0;  // 0 counts as 1
    bool isSlowdowning = false;
};

struct MoveForward {
    float speed = 0;
    bool isSlowdowning = false;
};

struct MoveDiagonalComponent {
    float speed = 0;
    bool initDire = false;
    engine::Vec3 dire;
};

struct FireTimeComponent {
    double fireTime = 0;  // elapsed world time of the last shot
    double fireCD = 0;
    int dmg = 0;
};

struct EnemyTag {};  // bosses carry it too
struct FenceTag {};

// Bosses --------------------------------------------------------------------

struct BossComponent {
    int maxHp = 0;
    int Hp = 0;
    int Damage = 0;
    int Spd = 0;
    int bossID = 0;
    bool isInvincible = false;
    bool isMainWeaponAttack = false;
    bool isShielding = false;  // hits go to boss 6's shield
    bool weakState = false;
};

// A value component despite its name.
struct BossBulletTag {
    bool hasInit = false;
    int Damage = 0;
    float spd = 0;
    float Range = 0;
    engine::Vec3 direction;
    int offset = 0;  // fan index: the first direction turns by offset x 45 degrees
    bool rebound = false;
    bool isTrackingBullet = false;
    bool isPetrifactionBullet = false;
    bool touchDes = false;
};

// Bullets -------------------------------------------------------------------

struct BulletComponent {
    float spd = 0;
    engine::Vec3 rot;  // unit direction of travel
    int dmg = 0;
};

struct BulletEnemyTag {};  // hurts the hero, cancelled by weapons
struct BulletTag {};       // cancelled by weapons

// Hero weapons --------------------------------------------------------------

struct WeaponComponent {
    int weaponId = 0;    // 1-9 W001-W009, 101-109 J001-J009, 999 bombs and halo
    int weaponKind = 0;  // motion kind
    int weaponLv = 0;
    float spd = 0;
    int dmg = 0;
    float offset = 0;
    float angle = 0;
    float radius = 0;
    float range = 0;
    Entity self;
    bool desSelfWhenTouch = false;
    bool willDestory = false;
    bool hasInit = false;
    engine::Vec3 direction;
    engine::Vec2 touchOffset;
    Entity target;
    bool hasTarget = false;
    float tempValue = 0;  // range switched on at sprite frame 2
    bool carrier = false;
    bool isMainWeapon = false;
    bool isSkillWeapon = false;
    bool repelFx = false;
    float repelPower = 0;
    bool IsLaser = false;
    bool IsNearAttack = false;
    bool willPlayFx = false;
    bool bloodAttack = false;
    bool isSlowdownWeapon = false;
    bool isHaloAttack = false;
};

struct AniFinishComponent {
    int kind = 0;  // 1: range := tempValue at sprite frame 2
};

struct TurnableComponent {
    int state = 0;
    float stateTime = 0;
};

struct RotComponent {};  // constant spin

// Pickups and hazards -------------------------------------------------------

struct ExpTag {
    bool isAni = false;
    int part = 0;  // 0 hop away, 1 fly to the hero, 2 collected
    engine::Vec3 targetPos;
    int ExpValue = 0;
    float checkDist = 0;
    Entity expFxEntity;
};

struct ExpFxTag {};

struct ItemTag {
    int Kind = 0;  // 1 magnet, 2 meat, 3 treasure
    int Value = 0;
};

struct PoisonTag {
    float keepTime = 0;
    float curTime = 0;
    int dmg = 0;
};

struct TrapTag {
    int TrapID = 0;  // 1 drifts down, 2-4 drift up
    float keepTime = 0;
};

// Effects and links ---------------------------------------------------------

struct TextTag {
    int part = 0;
    float recTime = 0;
};
struct CritTag {
    int part = 0;
    float recTime = 0;
};

struct AniTag {};     // a death animation
struct FollowTag {};  // sits on the hero
struct HeroTag {};    // the hero's entity

struct Lifetime {
    float Value = 0;  // seconds left
};

// Template holders ----------------------------------------------------------

struct SpawnerDeadAni {
    Entity Prefab;
};
struct SpawnerExp {
    Entity Prefab;
};
struct SpawnerText {
    Entity Prefab;
    Entity CritPrefab;
};
struct Spawner_SpawnAndRemove {
    Entity Prefab;
};

// Sprite animation ----------------------------------------------------------

struct SpriteSheetAnimation_Data {
    int currentFrame = 0;
    int frameCount = 1;
    float frameTimer = 0;
    float frameTimer2 = 0;
    float frameTimerCD = 0;  // hundredths of a second per frame
    Float4 uv{};
    Float4x4 matrix{};
    int UvGrid_X = 1;
    int UvGrid_Y = 1;
    int flip = 1;
    int beginXIndex = 0;
    int beginYIndex = 0;
    bool isOneTime = false;
    bool aniFinish = false;
    bool firstKey = false;
    float scaleX = 1;
    float scaleY = 1;
    int matIndex = 0;
    engine::Color color;
    Quaternion mQuaternion;
    engine::Vec2 offset;
    bool ignoreFacePlayer = false;
    int layer = 0;
    bool readAll = false;
};

// The look of an entity drawn from Position/Rotation/Scale rather than sprite
// data (crit marks, collection flashes, scaled bullets and weapons): one cell
// of a material's sheet.
struct MeshSprite {
    int matIndex = 0;
    int cellX = 0;
    int cellY = 0;
    engine::Vec2 size{1, 1};
    engine::Color color;
};

// Kept for completeness; nothing reads them.
struct SlowdownComponent {
    float areaSize = 0;
};
struct LightingTag {
    bool insPos = false;
};
struct HasTargetComponent {};
struct TestComponent {};

// Managed (main thread only) ------------------------------------------------

struct BossTag {
    engine::Ref<engine::Transform> bossTrans;  // may be empty
};
struct PrefabTag {
    engine::Ref<engine::SceneObject> prefab;  // moved to the entity every frame
};
// The scene object that belongs to an entity. The object may be empty: some
// weapons carry the component only to be moved by the weapon motion system.
struct EntityGameObjectComponent {
    engine::Ref<engine::SceneObject> gameobject;
    bool desSelf = false;  // both go after destroyTime
    float destroyTime = 0;
};

// Unused: a health number shown in a text.
struct HealthTextComponent {
    int value = 0;
    engine::Ref<engine::Object> text;
};

// Registers every type above under its own name, with every field, so that
// templates, the world hash and entity patching see them.
void RegisterBattleComponents(engine::World& world);

}  // namespace game
