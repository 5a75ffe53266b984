/*
 * Turns the stick's direction into bullet entities and moves the hero in and out of its skill
 * form. start looks up the weapon, muzzle and effect children that the other methods use, and
 * starts the timer that turns the weapon. WeaponAttack fills one WeaponComponent and hands it to
 * Shoot once per bullet, or passes the attack on to weaponAttackMaxLv at the top level.
 * LaunchSkill and SkillFinish set and undo the same switches, while isChanging tells OnIdle and
 * OnMove which form is active.
 */
#include "battle/world/Hero2.h"

#include "battle/sim/BattleRandom.h"
#include "battle/sim/Components.h"
#include "battle/world/HeroJoystick.h"
#include "battle/world/HeroManager.h"
#include "core/state/GlabolData.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"

namespace game {
namespace {

constexpr float kRotWeaponPeriod = 0.002f;
constexpr float kHideFxDelay = 0.25f;
constexpr float kTrailSeconds = 4;
constexpr float kTrailSecondsMax = 1.5f;
constexpr float kBulletRange = 0.2f;
constexpr float kRangePerScale = 0.02f;  // per bullet-size card level
constexpr float kBulletScale = 0.1f;
constexpr float kScalePerLevel = 0.01f;
constexpr int kMaxLvDamageFactor = 6;

engine::SceneObject* ChildObject(engine::Transform* parent, const char* name) {
    engine::Transform* child = parent ? parent->find(name) : nullptr;
    return child ? &child->sceneObject() : nullptr;
}

}  // namespace

// The three effects are checked before anything is stored, so a hero with a missing child keeps
// its references unset and gets no turning timer. A found fire effect also proves that weapon and
// muzzle exist, because ChildObject gives null for a null parent.
void Hero2::start() {
    engine::Transform* weapon = transform().find(kWeaponChild);
    engine::Transform* muzzle = weapon ? weapon->find(kMuzzleChild) : nullptr;
    engine::SceneObject* fire = ChildObject(muzzle, kFireFxChild);
    engine::SceneObject* skill1 = ChildObject(&transform(), kSkillFx1);
    engine::SceneObject* skill2 = ChildObject(&transform(), kSkillFx2);
    if (!fire || !skill1 || !skill2) {
        engine::Log::error("Hero2: the hero lacks Weapon/InsPoint/FireFx or its skill effects; not set up");
        return;
    }
    weaponTrans = weapon;
    insPointTrans = muzzle;
    fireFxGO = fire;
    invokeRepeating("rotWeapon", 0, kRotWeaponPeriod, [this] { rotWeapon(); });
    fx1 = skill1;
    fx2 = skill2;
}

// Replaces just the z angle and writes the other two back as read. While the stick is not held,
// the weapon keeps its last direction.
void Hero2::rotWeapon() {
    engine::Transform* weapon = weaponTrans.get();
    const engine::Joystick* stick = finger.get();
    if (!weapon || !StickHeld(stick)) return;
    engine::Vec3 euler = weapon->localEulerAngles();
    euler.z = StickAngle2(*stick);
    weapon->setLocalEulerAngles(euler);
}

float Hero2::WeaponRot() const {
    const engine::Transform* weapon = weaponTrans.get();
    return weapon ? weapon->localEulerAngles().z : 0;
}

void Hero2::ShowFireFx() {
    if (engine::SceneObject* fire = fireFxGO.get()) fire->setActive(true);
}

void Hero2::hideFx() {
    if (engine::SceneObject* fire = fireFxGO.get()) fire->setActive(false);
}

void Hero2::WeaponAttack() {
    if (weaponLv >= kMaxWeaponLv) {
        weaponAttackMaxLv();
        return;
    }
    PlayHeroSound(kShotSound);
    // A hide still pending from the previous attack would switch the effect off early when attacks
    // come less than 0.25 s apart.
    cancelInvoke("hideFx");
    ShowFireFx();
    WeaponComponent weapon;
    weapon.weaponId = kWeaponId;
    weapon.weaponKind = kBulletKind;
    weapon.weaponLv = weaponLv;
    weapon.dmg = WeaponFinalDmg();
    weapon.range = kBulletRange + kRangePerScale * static_cast<float>(GlabolData::BulletScale);
    weapon.desSelfWhenTouch = true;
    weapon.isMainWeapon = true;
    weapon.willPlayFx = true;
    const float speed = kBulletSpeed + kSpeedPerLevel * static_cast<float>(GlabolData::BulletSpdPlus);
    const int n = weaponLv + 2;
    for (int i = 0; i < n; ++i) {
        // Numbers the bullets around the aim: level 3 gives n = 5 and b from -2 to 2, so they lie
        // at -0.4 to 0.4 radians. An even n puts the extra bullet on the negative side: level 2
        // gives b from -2 to 1.
        const int b = i - n / 2;
        Shoot(Rotated(StickAim(finger.get()), static_cast<float>(b) * kFanStep), speed, weapon,
              kTrailSeconds);
    }
    invoke("hideFx", kHideFxDelay, [this] { hideFx(); });
}

void Hero2::weaponAttackMaxLv() {
    PlayHeroSound(kShotSound);
    HeroManager* heroManager = HeroManager::Instance();
    if (!heroManager) return;
    // Done on the first shot at this level: the charge interval drops to 0.05 and the fire effect
    // comes on, with no hide scheduled as in WeaponAttack.
    if (!maxInit) {
        heroManager->totalMana = kMaxLvInterval;
        ShowFireFx();
        maxInit = true;
        heroManager->StopRenderManaUI();
    }
    WeaponComponent weapon;
    weapon.weaponId = kWeaponId;
    weapon.weaponKind = kBulletKind;
    weapon.weaponLv = kMaxWeaponLv;
    // With dph 10 and Weapon.dmg 5 this gives 6 * 15 = 90 per bullet.
    weapon.dmg = kMaxLvDamageFactor * (dph + heroManager->Weapon.dmg);
    weapon.range = kBulletRange + kRangePerScale * static_cast<float>(GlabolData::BulletScale);
    weapon.desSelfWhenTouch = true;
    weapon.isMainWeapon = true;
    const float speed = kBulletSpeedMax + kSpeedPerLevel * static_cast<float>(GlabolData::BulletSpdPlus);
    const float spread = RandomBetween(-kMaxSpread, kMaxSpread);
    Shoot(Rotated(StickAim(finger.get()), spread), speed, weapon, kTrailSecondsMax);
}

// Takes the weapon by value, so self can name this bullet while the caller reuses its own copy for
// the rest of the fan.
void Hero2::Shoot(engine::Vec2 aim, float speed, WeaponComponent weapon, float trailSeconds) {
    HeroManager* heroManager = HeroManager::Instance();
    if (!heroManager) return;
    const engine::Transform* muzzle = insPointTrans.get();
    const engine::Vec3 from = muzzle ? muzzle->position() : heroManager->POS();
    const engine::Entity bullet = SpawnFromTemplate(heroManager->bullet2Entity, from, "hero 2's bullet");
    if (bullet.isNull()) return;
    const engine::Vec2 d = SafeNormalize(aim);
    const float angle = Angle(d);
    weapon.self = bullet;
    // Bullet-size level 3 gives 0.1 + 0.03 = 0.13 on each axis.
    const float s = kBulletScale + kScalePerLevel * static_cast<float>(GlabolData::BulletScale);
    engine::World& world = HeroWorld();
    PutComponent(world, bullet, BulletComponent{speed, {d.x, d.y, 0}, 0});
    PutComponent(world, bullet, Rotation{Quaternion::aboutZ(angle)});
    PutComponent(world, bullet, weapon);
    PutComponent(world, bullet, Scale{{s, s, s}});
    EntityGameObjectComponent link;
    link.gameobject = engine::Prefabs::instantiate(kTrailFx);
    // The trail gets its own time limit here. If it could not be created, the bullet still flies
    // and carries a link without an object.
    if (engine::SceneObject* trail = link.gameobject.get()) {
        trail->transform().setPosition(from);
        trail->transform().setLocalEulerAngles({0, 0, angle});
        engine::destroy(*trail, trailSeconds);
    }
    PutComponent(world, bullet, link);
}

// Whatever is switched here must be switched back in SkillFinish, or the hero stays unable to fire
// or keeps its invincibility.
void Hero2::LaunchSkill() {
    if (engine::SceneObject* fx = fx1.get()) fx->setActive(true);
    if (engine::SceneObject* fx = fx2.get()) fx->setActive(true);
    isChanging = true;
    playAni(kSkillAnimation, true);
    if (HeroManager* heroManager = HeroManager::Instance()) {
        heroManager->FireSwitch = false;
        heroManager->TankSwitch = true;
        heroManager->InvincibleSwitch = true;
    }
    if (engine::Transform* weapon = weaponTrans.get()) weapon->sceneObject().setActive(false);
}

void Hero2::SkillFinish() {
    if (engine::SceneObject* fx = fx1.get()) fx->setActive(false);
    if (engine::SceneObject* fx = fx2.get()) fx->setActive(false);
    playAni(kMoveAnimation, true);
    if (HeroManager* heroManager = HeroManager::Instance()) {
        heroManager->FireSwitch = true;
        heroManager->TankSwitch = false;
        heroManager->InvincibleSwitch = false;
    }
    isChanging = false;
    if (engine::Transform* weapon = weaponTrans.get()) weapon->sceneObject().setActive(true);
}

// Idle events are dropped during the skill, so the base class cannot act on them while the skill
// animation loops.
void Hero2::OnIdle() {
    if (!isChanging) HeroBase::OnIdle();
}

void Hero2::OnMove() {
    if (isChanging)
        checkSkillWeapon();
    else
        HeroBase::OnMove();
}

}  // namespace game
