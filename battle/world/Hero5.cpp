/*
 * Fires aimed flame volleys below the top weapon level and a stick-aimed stream at it, and lays
 * rings of burning areas as the skill. A normal attack runs from WeaponAttack through the target
 * search to fire, which reschedules itself until the volleys are spent and then hands over to
 * delayFinish. The skill runs from dropBottleOut through one routine per bottle to insAreaFire.
 * isFiring, isMoving and suffix are shared by these steps and decide which animation may play.
 */
#include "battle/world/Hero5.h"

#include <cmath>

#include "battle/sim/Components.h"
#include "battle/world/HeroJoystick.h"
#include "battle/world/HeroManager.h"
#include "core/state/GlabolData.h"
#include "engine/base/Log.h"
#include "engine/gfx/SkeletonAnimation.h"
#include "engine/scene/SceneObject.h"

namespace game {
namespace {

constexpr float kFlameRange = 0.3f;
constexpr float kStreamSpeed = 10;
constexpr float kStreamRange = 0.4f;
constexpr float kRangePerScale = 0.02f;  // per bullet-size card level
constexpr float kStreamScale = 0.1f;
constexpr float kScalePerLevel = 0.01f;
constexpr float kStreamDamageShare = 0.5f;
constexpr float kAreaRange = 0.4f;
constexpr float kBottleScale = 0.5f;
// Keeps isFiring set, and the hero's facing locked, for 0.1 s after the last volley.
constexpr float kFinishDelay = 0.1f;
constexpr float kIdleCheckDelay = 0.1f;
constexpr float kRotStart = 0.5f;
constexpr float kRotPeriod = 0.02f;
// Seconds after the skill's launch, as is kThirdRing; the first ring starts at once.
constexpr float kSecondRing = 4;
constexpr float kThirdRing = 8;
constexpr int kFlameFrames = 7;
constexpr float kFlameFrameTime = 4;
constexpr int kFlameGridX = 7;
constexpr int kFlameGridY = 4;
constexpr float kFlameSpriteScale = 0.5f;
constexpr int kFlameMaterial = 9;
constexpr int kAreaFrames = 9;
constexpr float kAreaFrameTime = 4;
constexpr int kAreaGrid = 3;
constexpr int kAreaMaterial = 3;
constexpr int kSpriteLayer = 2;

}  // namespace

// The three children are needed together: if one is missing, none of the references is stored. The
// material is optional and is taken when the hero has a skeleton animation.
void Hero5::start() {
    engine::Transform* muzzle = transform().find(kMuzzleChild);
    engine::Transform* skillFx = transform().find(kSkillFxChild);
    engine::Transform* thrower = transform().find(kThrowerChild);
    if (!muzzle || !skillFx || !thrower) {
        engine::Log::error("Hero5: the hero lacks InsPoint, huoxing or FX_J005_atkend_2; not set up");
        return;
    }
    insPointTrans = muzzle;
    fireFx = &skillFx->sceneObject();
    fireWeaponTrans = thrower;
    if (const engine::SkeletonAnimation* ani = skeletonAni.get()) mat = ani->material();
}

// Falls back to the hero's own position, so a shot has a starting point even when start stored no
// muzzle.
engine::Vec3 Hero5::Muzzle() const {
    if (const engine::Transform* muzzle = insPointTrans.get()) return muzzle->position();
    return transform().position();
}

void Hero5::WeaponAttack() {
    if (weaponLv >= kMaxWeaponLv) {
        Stream();
        return;
    }
    if (FindNearestTarget()) onFindTarget();
}

// Stores the result even when nothing was found, so targetEntityPos is meaningful just when this
// returns true.
bool Hero5::FindNearestTarget() {
    const HeroManager* heroManager = HeroManager::Instance();
    const NearestEnemy nearest =
        FindNearestEnemy(heroManager ? heroManager->POS() : transform().position(), checkArea);
    targetEntity = nearest.entity;
    targetEntityPos = nearest.pos;
    return nearest.found();
}

// Locks the manager's flipping until delayFinish, so the hero faces its target through the whole
// burst. The scale must be set before fire runs, because Angle reads its x sign along with the
// direction. A target at the same x counts as left.
void Hero5::onFindTarget() {
    if (HeroManager* heroManager = HeroManager::Instance()) heroManager->CanFlipHero = false;
    const bool right = targetEntityPos.x > transform().position().x;
    transform().setLocalScale({right ? 1.0f : -1.0f, 1, 1});
    isFiring = true;
    fire();
}

// Setting a loop that already plays would start it again from the beginning, so the name on track
// 0 is compared first.
void Hero5::PlayLoopOnce(const std::string& name) {
    engine::SkeletonAnimation* ani = skeletonAni.get();
    if (ani && ani->currentAnimation(0) != name) ani->setAnimation(0, name, true);
}

// Fires one volley and schedules the next. At level 3 the volleys come at 0, 0.15 and 0.3 s, and
// delayFinish follows at 0.4 s. The target is not searched again between them: later volleys aim
// at the stored position from wherever the muzzle is by then.
void Hero5::fire() {
    curAttackTimes += 1;
    if (isMoving)
        PlayLoopOnce(kMovingAttackAnimation + suffix);
    else
        playAni(kAttackAnimation + suffix, false);
    HeroManager* heroManager = HeroManager::Instance();
    const engine::Vec3 from = Muzzle();
    engine::World& world = HeroWorld();
    // Without a manager no flames appear, but the counting below goes on, so isFiring is still
    // cleared in the end.
    for (int i = -1; i <= 1 && heroManager; ++i) {
        const engine::Entity flame = SpawnFromTemplate(heroManager->bullet5Entity, from, "hero 5's flame");
        if (flame.isNull()) break;
        // Turns the line to the target by -0.2, 0 and 0.2 radians, so the middle flame goes
        // straight at it.
        const engine::Vec2 d =
            SafeNormalize(Rotated(targetEntityPos - from.xy(), static_cast<float>(i) * kFlameStep));
        const Quaternion rotation = Quaternion::aboutZ(Angle(d));
        PutComponent(world, flame, BulletComponent{kFlameSpeed, {d.x, d.y, 0}, 0});
        PutComponent(world, flame, Rotation{rotation});
        WeaponComponent weapon;
        weapon.weaponId = kWeaponId;
        weapon.weaponKind = kFlameKind;
        weapon.weaponLv = weaponLv;
        weapon.dmg = WeaponFinalDmg();
        weapon.range = kFlameRange;
        weapon.self = flame;
        weapon.desSelfWhenTouch = true;
        weapon.isMainWeapon = true;
        PutComponent(world, flame, weapon);
        SpriteSheetAnimation_Data sprite;
        sprite.currentFrame = 1;
        sprite.frameCount = kFlameFrames;
        sprite.frameTimerCD = kFlameFrameTime;
        sprite.UvGrid_X = kFlameGridX;
        sprite.UvGrid_Y = kFlameGridY;
        sprite.flip = 1;
        sprite.firstKey = true;
        sprite.scaleX = sprite.scaleY = kFlameSpriteScale;
        sprite.matIndex = kFlameMaterial;
        sprite.color = engine::Color::white();
        sprite.mQuaternion = rotation;
        sprite.layer = kSpriteLayer;
        PutComponent(world, flame, sprite);
        PutComponent(world, flame, EntityGameObjectComponent{});
    }
    // The count is reset here for the next burst. weaponLv is read afresh after each volley, so a
    // level gained during a burst lengthens it.
    if (curAttackTimes == weaponLv) {
        invoke("delayFinish", kFinishDelay, [this] { delayFinish(); });
        curAttackTimes = 0;
    } else {
        invoke("fire", kVolleyGap, [this] { fire(); });
    }
}

void Hero5::delayFinish() {
    isFiring = false;
    if (HeroManager* heroManager = HeroManager::Instance()) heroManager->CanFlipHero = true;
}

// Spawns one piece of the stream per attack, aimed by the stick and without a target search. Speed
// and direction travel in the WeaponComponent here, while the flames carry theirs in a
// BulletComponent.
void Hero5::Stream() {
    HeroManager* heroManager = HeroManager::Instance();
    if (!heroManager) return;
    const engine::Entity piece =
        SpawnFromTemplate(heroManager->bullet5BulletNew, Muzzle(), "hero 5's stream");
    if (piece.isNull()) return;
    const engine::Vec2 d = SafeNormalize(StickAim(finger.get()));
    const float s = kStreamScale + kScalePerLevel * static_cast<float>(GlabolData::BulletScale);
    WeaponComponent weapon;
    weapon.weaponId = kWeaponId;
    weapon.weaponKind = kStreamKind;
    weapon.weaponLv = kMaxWeaponLv;
    weapon.spd = kStreamSpeed;
    // At level 6, dph 10 and Weapon.dmg 5 give 6 * 15 * 0.5 = 45.
    weapon.dmg = static_cast<int>(static_cast<float>(kMaxWeaponLv * (dph + heroManager->Weapon.dmg)) *
                                  kStreamDamageShare);
    weapon.range = kStreamRange + kRangePerScale * static_cast<float>(GlabolData::BulletScale);
    weapon.direction = {d.x, d.y, 0};
    weapon.isMainWeapon = true;
    engine::World& world = HeroWorld();
    PutComponent(world, piece, Rotation{Quaternion::aboutZ(Angle(d))});
    PutComponent(world, piece, Scale{{s, s, s}});
    PutComponent(world, piece, weapon);
    PutComponent(world, piece, EntityGameObjectComponent{});
}

void Hero5::ChangeWeaponLv(int lv) {
    weaponLv = lv;
    // Reaching the top level switches the animation names to those ending in 2, shows the thrower,
    // shortens the charge interval to 0.1 and starts turning the thrower after half a second.
    if (lv == kMaxWeaponLv) {
        engine::Log::info("升级到6");
        suffix = kMaxSuffix;
        if (engine::Transform* thrower = fireWeaponTrans.get()) thrower->sceneObject().setActive(true);
        if (HeroManager* heroManager = HeroManager::Instance()) {
            heroManager->totalMana = kStreamInterval;
            heroManager->StopRenderManaUI();
        }
        invokeRepeating("rotWeapon", kRotStart, kRotPeriod, [this] { rotWeapon(); });
    }
    engine::Log::info("_lv:" + std::to_string(lv));
}

void Hero5::rotWeapon() {
    engine::Transform* thrower = fireWeaponTrans.get();
    const engine::Joystick* stick = finger.get();
    if (!thrower || !StickHeld(stick)) return;
    engine::Vec3 euler = thrower->localEulerAngles();
    euler.z = StickAngle(*stick);
    thrower->setLocalEulerAngles(euler);
}

void Hero5::OnIdle() {
    checkAbilityFort();
    isMoving = false;
    // During a burst no idle animation is scheduled, which leaves the attack animation running.
    if (!isFiring) invoke("delayCheckldle", kIdleCheckDelay, [this] { delayCheckldle(); });
}

void Hero5::delayCheckldle() {
    PlayLoopOnce(kIdleAnimation + suffix);
}

// isMoving is kept up to date even during a burst, because fire picks the moving or standing
// attack animation by it.
void Hero5::OnMove() {
    checkSkillWeapon();
    if (specialMoveMode == GlabolData::kGoldChallengeMap) ConfineSideways();
    isMoving = true;
    if (!isFiring) PlayLoopOnce(kMoveAnimation + suffix);
}

void Hero5::LaunchSkill() {
    isChanging = true;
    if (engine::SceneObject* fx = fireFx.get()) fx->setActive(true);
    dropBottleOut();
    invoke("dropBottleOut", kSecondRing, [this] { dropBottleOut(); });
    invoke("dropBottleOut", kThirdRing, [this] { dropBottleOut(); });
}

// Starts ten routines at once; each waits its own i * 0.1 s, so the last bottle leaves 0.9 s after
// the first.
void Hero5::dropBottleOut() {
    for (int i = 0; i < kBottlesPerRing; ++i) startRoutine(dropBottle(i));
}

engine::Routine Hero5::dropBottle(int i) {
    co_await engine::waitSeconds(static_cast<float>(i) * kBottleGap);
    HeroManager* heroManager = HeroManager::Instance();
    if (!heroManager) co_return;
    const engine::Entity bottle =
        SpawnFromTemplate(heroManager->bullet5BulletBottle, heroManager->POS(), "hero 5's bottle");
    // The landing point is taken after the stagger and before the flight: the ring follows a
    // walking hero from bottle to bottle, but a bottle in the air keeps its goal. The fire is laid
    // there even if the bottle could not be spawned.
    const engine::Vec3 p = GetCirclePoint(i);
    if (!bottle.isNull()) {
        WeaponComponent weapon;
        weapon.weaponId = kWeaponId;
        weapon.weaponKind = kBottleKind;
        weapon.weaponLv = weaponLv;
        // Holds the landing point in world coordinates, not a distance from the bottle.
        weapon.touchOffset = p.xy();
        weapon.tempValue = 1;
        weapon.isSkillWeapon = true;
        engine::World& world = HeroWorld();
        PutComponent(world, bottle, weapon);
        PutComponent(world, bottle, Scale{{kBottleScale, kBottleScale, kBottleScale}});
        PutComponent(world, bottle, EntityGameObjectComponent{});
    }
    co_await engine::waitSeconds(kBottleFlight);
    insAreaFire(p);
}

// Ten steps of 0.62 make 6.2 radians, just under a full turn. Index 5 gives 3.1 radians, a point
// about 1.8 to the left of the centre.
engine::Vec3 Hero5::GetCirclePoint(int index) const {
    const HeroManager* heroManager = HeroManager::Instance();
    const engine::Vec3 c = heroManager ? heroManager->POS() : transform().position();
    const float a = static_cast<float>(index) * kRingStep;
    return {c.x + std::cos(a) * kRingRadius, c.y + std::sin(a) * kRingRadius, 0};
}

void Hero5::insAreaFire(engine::Vec3 pos) {
    HeroManager* heroManager = HeroManager::Instance();
    if (!heroManager) return;
    const engine::Entity area =
        SpawnFromTemplate(heroManager->bullet5BulletFire, {pos.x, pos.y, 0}, "hero 5's burning area");
    if (area.isNull()) return;
    WeaponComponent weapon;
    weapon.weaponId = kWeaponId;
    weapon.weaponKind = kFlameKind;
    weapon.weaponLv = weaponLv;
    // Burning ground deals the hero's dph alone, without the weapon's own damage.
    weapon.dmg = dph;
    weapon.range = kAreaRange;
    SpriteSheetAnimation_Data sprite;
    sprite.currentFrame = 1;
    sprite.frameCount = kAreaFrames;
    sprite.frameTimerCD = kAreaFrameTime;
    sprite.UvGrid_X = kAreaGrid;
    sprite.UvGrid_Y = kAreaGrid;
    sprite.flip = 1;
    sprite.firstKey = true;
    sprite.color = engine::Color::white();
    sprite.mQuaternion = Quaternion::identity();
    sprite.matIndex = kAreaMaterial;
    sprite.layer = kSpriteLayer;
    sprite.readAll = true;
    engine::World& world = HeroWorld();
    PutComponent(world, area, weapon);
    PutComponent(world, area, sprite);
}

void Hero5::SkillFinish() {
    playAni(kMoveAnimation + suffix, true);
    isChanging = false;
    if (engine::SceneObject* fx = fireFx.get()) fx->setActive(false);
}

}  // namespace game
