/*
 * Moves a drone through hovering, following and circling the hero while a repeating timer makes it
 * shoot. Tweens carry out the hover and the follow, a second repeating call turns the circle, and
 * update decides when a follow starts. The flag isMoving joins them: it is set for a follow or a
 * circling attack and cleared by floating, and while it is set update starts no new follow.
 * Changes of mode stop the timers before starting new ones, since each start adds another
 * repeating call. A shot does its damage through an entity made when its flight tween completes.
 */
#include "battle/world/PlaneBase.h"

#include <cmath>

#include "battle/services/IGameManager.h"
#include "battle/sim/BattleRandom.h"
#include "battle/sim/Components.h"
#include "battle/world/HeroBase.h"
#include "battle/world/HeroManager.h"
#include "core/common/VaskAlgo.h"
#include "core/data/BattleTables.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {
namespace {

constexpr float kHoverRise = 0.2f;
constexpr float kHoverSpeed = 0.1f;
constexpr float kFollowSeconds = 1;
constexpr float kGatherSeconds = 0.5f;
constexpr float kFirstShot = 1;
// A relaunched drone waits longer for its first shot, 3 seconds instead of 1.
constexpr float kFirstShotLaunched = 3;
constexpr float kSkillShotStep = 0.2f;
constexpr float kPointJitter = 0.1f;
constexpr float kPointZ = 0.1f;
constexpr engine::Vec3 kShotScale{0.5f, 0.5f, 1};
constexpr float kFarReach = 3;
constexpr int kSkillDamage = 145;
constexpr int kSkillCount = 2;
constexpr int kOwnCount = 4;
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegPerTurn = 360;

// Without a hero manager the hero counts as standing at a default-made position, so callers need
// no null check.
engine::Vec3 HeroPos() {
    const HeroManager* heroManager = HeroManager::Instance();
    return heroManager ? heroManager->POS() : engine::Vec3{};
}

}  // namespace

// Activation happens again on each relaunch, but set-up must run once: TakeParent would otherwise
// read the offset from a drone that is already detached.
void PlaneBase::onEnable() {
    if (init) return;
    init = true;
    SetUp();
}

// The order matters: TakeParent moves the drone out of the hero's transform before floating takes
// a world position as the base of the hover.
void PlaneBase::SetUp() {
    tab = static_weapon_attribute::GetTable(kWeaponRow);
    const std::optional<float> rate = tab ? VaskAlgo::TryParseFloat(tab->CD) : std::nullopt;
    if (!rate) {
        engine::Log::error(
            "PlaneBase: weapon row 17 is missing or its CD is not a number; the drone is idle");
        return;
    }
    fireRate = *rate;
    TakeParent();
    floating();
    StartFire(kFirstShot);
}

void PlaneBase::TakeParent() {
    target = transform().parent();
    // The local position is the distance from the hero only while the hero is still the parent, so
    // it is read before detaching. After that, the hero's moves reach the drone only through the
    // follow.
    offset = transform().localPosition();
    transform().setParent(nullptr, true);
}

void PlaneBase::StartFire(float firstDelay) {
    invokeRepeating("fire", firstDelay, fireRate, [this] { fire(); });
}

void PlaneBase::LaunchPlane(int planeId, int level, engine::World& world) {
    id = planeId;
    lv = level;
    entityManager = &world;
    // Both flags are read before setActive, because activation can run onEnable, which sets init.
    const bool wasSetUp = init;
    const bool wasActive = sceneObject().activeSelf();
    sceneObject().setActive(true);
    // A drone sent away after a skill comes back to the hero and fires again;
    // the first launch is set up by its activation.
    if (!wasSetUp || wasActive || !tab) return;
    // Set before the follow so that update does not start a second one on top of it.
    isMoving = true;
    moveToTarget();
    StartFire(kFirstShotLaunched);
}

void PlaneBase::KillTweens() {
    engine::TweenManager::instance().killTarget(transform());
    floatingTC = {};
    targetTC = {};
}

// Hovers between the present height and 0.2 above it. At 0.1 units per second each way takes 2
// seconds. Clearing isMoving lets update start the next follow.
void PlaneBase::floating() {
    isMoving = false;
    floatingTC.kill();
    const engine::Vec3 p = transform().position();
    floatingTC = engine::tween::move(transform(), {p.x, p.y + kHoverRise, p.z}, kHoverSpeed)
                     .setSpeedBased()
                     .setEase(engine::Ease::Linear)
                     .setLoops(-1, engine::LoopType::Yoyo);
}

// Starts a follow once the hero is more than 2 units away, and copies the hero's scale when the x
// parts differ, which mirrors the drone with the hero. During the circling attack the scale is
// left alone.
void PlaneBase::update() {
    const engine::Vec3 hero = HeroPos();
    if (!isMoving && PlanarDistance(hero, transform().position()) > kFollowDistance) {
        isMoving = true;
        moveToTarget();
    }
    const engine::Transform* heroTrans = target.get();
    if (!isRoundAttack && heroTrans && transform().localScale().x != heroTrans->localScale().x)
        transform().setLocalScale(heroTrans->localScale());
}

void PlaneBase::FollowTarget() {
    if (isMoving) return;
    moveToTarget();
    isMoving = true;
}

void PlaneBase::moveToTarget() {
    KillTweens();
    targetPos = HeroPos() + offset;
    // The tween's callbacks go through this reference and do nothing once the drone is gone.
    engine::Ref<PlaneBase> self(this);
    // The follow eases out; the end moves with the hero, each time with a fresh second.
    targetTC = engine::tween::move(transform(), targetPos, kFollowSeconds)
                   .setEase(engine::Ease::OutQuad)
                   .onUpdate([self] {
                       PlaneBase* plane = self.get();
                       if (!plane) return;
                       const engine::Vec3 end = HeroPos() + plane->offset;
                       // Without this test each frame would restart the tween with a full second,
                       // and the drone would not arrive even beside a standing hero.
                       if ((end - plane->targetPos).sqrLength() < kNoLength) return;
                       plane->targetPos = end;
                       engine::Tween(plane->targetTC).changeEndValue(end, kFollowSeconds, true);
                   })
                   .onComplete([self] {
                       if (PlaneBase* plane = self.get()) plane->floating();
                   });
}

void PlaneBase::fire() {
    if (!entityManager) entityManager = &HeroWorld();
    FindNearestTarget();
    // Only x is compared with the no-target mark, so a round without an enemy in reach fires
    // nothing.
    if (TargetEntityPos.x != kNoTargetPos.x) insPoint();
}

// Keeps its target while that exists and stays within checkArea, even when another enemy comes
// nearer. When the target is lost this call only clears it and returns, so one shot is skipped and
// the next call searches again.
void PlaneBase::FindNearestTarget() {
    const engine::Vec3 from = transform().position();
    if (!targetEntity.isNull()) {
        const Position* p =
            HeroWorld().exists(targetEntity) ? HeroWorld().tryGet<Position>(targetEntity) : nullptr;
        if (p && PlanarDistance(from, p->Value) <= checkArea) {
            TargetEntityPos = p->Value.xy();
        } else {
            targetEntity = {};
            TargetEntityPos = kNoTargetPos;
        }
        return;
    }
    const NearestEnemy nearest = FindNearestEnemy(from, checkArea);
    targetEntity = nearest.entity;
    TargetEntityPos = nearest.pos;
}

void PlaneBase::insPoint() {
    const IGameManager* game = IGameManager::Instance();
    engine::Transform* root = game ? game->Root.get() : nullptr;
    const engine::Vec2 t = TargetEntityPos;
    // The jitter moves the marker and the later hit by up to 0.1 on each axis; the shot itself
    // flies to the exact target position.
    const engine::Vec3 point{t.x + RandomBetween(-kPointJitter, kPointJitter),
                             t.y + RandomBetween(-kPointJitter, kPointJitter), kPointZ};
    engine::Ref<engine::SceneObject> pointFx = engine::Prefabs::instantiate(kPointFx, root);
    if (engine::SceneObject* fx = pointFx.get()) fx->transform().setPosition(point);
    engine::Ref<engine::SceneObject> shot = engine::Prefabs::instantiate("Fx/" + fxName, root);
    curFireIndex += 1;
    engine::SceneObject* shotObject = shot.get();
    if (!shotObject) return;
    const engine::Vec3 from = transform().position();
    engine::Transform& shotTrans = shotObject->transform();
    shotTrans.setPosition(from);
    shotTrans.setLocalScale(kShotScale);
    // The angle is zero for a shot straight up and grows anticlockwise: a target to the right
    // gives atan2(-1, 0), or -90 degrees.
    shotTrans.setLocalEulerAngles({0, 0, std::atan2(-(t.x - from.x), t.y - from.y) * kRadToDeg});
    // The landing callback holds copies and not the drone, so a shot in flight still lands after
    // the drone is gone and keeps the level it was fired with.
    const int level = lv;
    engine::tween::move(shotTrans, {t.x, t.y, 0}, kShotSpeed)
        .setSpeedBased()
        .setEase(engine::Ease::Linear)
        .onComplete([pointFx, shot, point, level] {
            engine::destroy(pointFx);
            engine::destroy(shot);
            HeroManager* heroManager = HeroManager::Instance();
            const HeroBase* hero = heroManager ? heroManager->HeroBaseProxy() : nullptr;
            // The effects are removed before this check, so they vanish even when there is no hero
            // left to deal damage.
            if (!hero) return;
            const engine::Entity hit =
                SpawnFromTemplate(heroManager->bulletEmptyEntity, point, "a drone's hit");
            if (hit.isNull()) return;
            WeaponComponent weapon;
            weapon.weaponId = kWeaponId;
            weapon.weaponKind = kHitKind;
            weapon.weaponLv = level;
            // Damage is read on landing, so a change to the hero's damage during the flight
            // counts.
            weapon.dmg = hero->WeaponFinalDmg();
            weapon.range = kHitRange;
            weapon.self = hit;
            weapon.desSelfWhenTouch = true;
            weapon.isMainWeapon = true;
            PutComponent(HeroWorld(), hit, weapon);
        });
}

// Raises the reach from the initial 2 to 3 and fires at once. cancelInvoke also ends a round()
// series, not just the firing.
void PlaneBase::ChangeAttackDist() {
    cancelInvoke();
    fxName = kYellowShot;
    FollowTarget();
    checkArea = kFarReach;
    StartFire(0);
}

void PlaneBase::ARoundFire(bool isMaxLv, int index) {
    if (isMaxLv) {
        fxName = kYellowShot;
        dmg = kSkillDamage;
    }
    count = kSkillCount;
    cancelInvoke();
    KillTweens();
    // Keeps update from starting a follow, which would pull against the circling.
    isMoving = true;
    targetPos = HeroPos() + offset;
    isRoundAttack = true;
    targetTC = engine::tween::move(transform(), targetPos, kGatherSeconds);
    invokeRepeating("round", 0, kRoundPeriod, [this] { round(); });
    // The index staggers the drones: index 0 fires at once, index 5 after 5 * 0.2 = 1 second.
    StartFire(static_cast<float>(index) * kSkillShotStep);
}

// The angle is kept in the drone's own z turn, so each call continues from the last one and the
// drone turns as it circles.
void PlaneBase::round() {
    engine::Vec3 euler = transform().localEulerAngles();
    euler.z += kRoundSpeed * engine::Time::deltaTime();
    transform().setLocalEulerAngles(euler);
    const engine::Vec3 hero = HeroPos();
    const float a = euler.z + RotOffset;
    transform().setPosition({hero.x + std::cos(a) * kRoundRadius, hero.y + std::sin(a) * kRoundRadius, 0});
}

// The circling call is cancelled before floating, which takes the present position as its base.
// floating also clears isMoving, so update can follow the hero again.
void PlaneBase::StopAroundFire() {
    count = kOwnCount;
    isRoundAttack = false;
    cancelInvoke();
    floating();
    StartFire(kFirstShot);
}

// Timers and tweens are stopped before the object is switched off, so LaunchPlane can later start
// fresh ones without doubling them.
void PlaneBase::DisablePlane() {
    isRoundAttack = false;
    cancelInvoke();
    KillTweens();
    sceneObject().setActive(false);
}

// Picks a whole degree from 0 to 359 and keeps the centre's z.
engine::Vec3 PlaneBase::RandomCircle(engine::Vec3 center, float radius) {
    const float a = static_cast<float>(RandomInclusive(0, static_cast<int>(kDegPerTurn) - 1)) / kRadToDeg;
    return {center.x + std::cos(a) * radius, center.y + std::sin(a) * radius, center.z};
}

}  // namespace game
