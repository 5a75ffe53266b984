/*
 * Attacks in two stages: WeaponAttack sends a bomb entity towards the nearest enemy, and the
 * points where bombs touched something arrive in rangePosList, from which update makes explosions
 * through insBomb. The attack rate lives in the hero manager's totalMana as seconds per shot.
 * Levelling up and the skill both work by rewriting that value, and SkillFinish puts back the one
 * that belongs to the weapon level.
 */
#include "battle/world/Hero1.h"

#include <string>

#include "battle/sim/Components.h"
#include "battle/world/HeroManager.h"
#include "engine/base/Log.h"
#include "engine/gfx/SkeletonAnimation.h"
#include "engine/scene/SceneObject.h"

namespace game {
namespace {

constexpr float kExplosionRange = 0.3f;
constexpr float kExplosionRangeMax = 1;
constexpr float kExplosionScale = 1.2f;
constexpr float kExplosionScaleMax = 2;
constexpr int kExplosionMaterial = 7;
constexpr int kExplosionMaterialMax = 8;
constexpr int kExplosionFrames = 16;
constexpr float kExplosionFrameTime = 0.7f;
constexpr int kExplosionGrid = 4;
constexpr float kSkillRateFactor = 0.5f;

}  // namespace

// Each level cuts the interval already reached, not the base: 1.5 s at level 1, 1.05 s at level 2,
// 0.735 s at level 3. It therefore never reaches zero, and a level below 1 gives the base.
float Hero1::AttackInterval(int level) {
    float x = kBaseInterval;
    for (int i = 1; i < level; ++i) x = x - kIntervalCut * x;
    return x;
}

void Hero1::initHeroMore() {
    engine::Transform* fire = transform().find(kFlameChild);
    if (!fire) {
        engine::Log::error("Hero1: no child \"fire\"; the hero is not set up");
        return;
    }
    // If the flame is missing, changeFx stays empty and the skill runs without showing it.
    changeFx = &fire->sceneObject();
}

void Hero1::update() {
    HeroBase::update();
    // The list is taken over before the loop, so each touch explodes once and a point added while
    // the blasts are being made waits for the next update.
    const std::vector<engine::Vec3> touched = std::move(rangePosList);
    rangePosList.clear();
    for (const engine::Vec3& p : touched) insBomb(p);
}

void Hero1::SetInterval(float seconds) {
    HeroManager* heroManager = HeroManager::Instance();
    if (!heroManager) return;
    heroManager->totalMana = seconds;
    engine::Log::info("HeroManager.Instance.TotalMana" + std::to_string(heroManager->totalMana));
}

void Hero1::LvUp() {
    // Computed afresh from the level instead of from the current totalMana, so repeated calls do
    // not shorten it further.
    if (HeroManager* heroManager = HeroManager::Instance()) heroManager->totalMana = AttackInterval(weaponLv);
}

NearestEnemy Hero1::findNearestTarget() const {
    const HeroManager* heroManager = HeroManager::Instance();
    return FindNearestEnemy(heroManager ? heroManager->POS() : transform().position());
}

void Hero1::WeaponAttack() {
    const NearestEnemy target = findNearestTarget();
    // Stored before the check, so with no enemy about the fields hold the empty result and not the
    // previous target.
    targetEntity = target.entity;
    targetEntityPos = target.pos;
    if (!target.found()) return;
    HeroManager* heroManager = HeroManager::Instance();
    if (!heroManager) return;
    const engine::Vec3 from = heroManager->POS();
    const engine::Entity prefab =
        weaponLv >= kMaxWeaponLv ? heroManager->bullet1BEntity : heroManager->bullet1Entity;
    const engine::Entity bomb = SpawnFromTemplate(prefab, from, "hero 1's bomb");
    if (bomb.isNull()) return;
    // Only the direction is kept, so the bomb does not follow its target: from (0, 0) to an enemy
    // at (3, 4) it flies along (0.6, 0.8).
    const engine::Vec2 d = SafeNormalize(target.pos - from.xy());
    WeaponComponent weapon;
    weapon.weaponId = kWeaponId;
    weapon.weaponKind = kThrowKind;
    weapon.weaponLv = weaponLv;
    weapon.spd = kThrowSpeed;
    weapon.range = kThrowRange;
    weapon.self = bomb;
    // The throw sets no damage of its own; that comes with the explosion from insBomb. The bomb is
    // flagged to go when it touches something.
    weapon.desSelfWhenTouch = true;
    weapon.carrier = true;
    weapon.direction = {d.x, d.y, 0};
    engine::World& world = HeroWorld();
    PutComponent(world, bomb, weapon);
    PutComponent(world, bomb, EntityGameObjectComponent{});
}

void Hero1::insBomb(engine::Vec3 insPos) {
    HeroManager* heroManager = HeroManager::Instance();
    if (!heroManager) return;
    const engine::Entity blast =
        SpawnFromTemplate(heroManager->bullet1RangeEntity, insPos, "hero 1's explosion");
    if (blast.isNull()) return;
    const bool max = weaponLv >= kMaxWeaponLv;
    WeaponComponent weapon;
    weapon.weaponId = kWeaponId;
    weapon.weaponKind = kExplosionKind;
    weapon.weaponLv = weaponLv;
    // Damage and level are read at the moment of the blast, so a level gained while the bomb was
    // flying already counts.
    weapon.dmg = WeaponFinalDmg();
    weapon.self = blast;
    // The blast's reach travels in tempValue, and range keeps its default. At the top level reach
    // and picture grow together, from 0.3 to 1 and from scale 1.2 to 2.
    weapon.tempValue = max ? kExplosionRangeMax : kExplosionRange;
    weapon.isMainWeapon = true;
    SpriteSheetAnimation_Data sprite;
    // The frame count has to fit the sheet: 16 frames fill the 4 by 4 grid, played once.
    sprite.frameCount = kExplosionFrames;
    sprite.frameTimerCD = kExplosionFrameTime;
    sprite.UvGrid_X = kExplosionGrid;
    sprite.UvGrid_Y = kExplosionGrid;
    sprite.flip = 1;
    sprite.isOneTime = true;
    sprite.firstKey = true;
    sprite.scaleX = sprite.scaleY = max ? kExplosionScaleMax : kExplosionScale;
    sprite.matIndex = max ? kExplosionMaterialMax : kExplosionMaterial;
    sprite.color = engine::Color::white();
    sprite.mQuaternion = Quaternion::identity();
    sprite.readAll = true;
    engine::World& world = HeroWorld();
    PutComponent(world, blast, weapon);
    PutComponent(world, blast, sprite);
    PutComponent(world, blast, EntityGameObjectComponent{});
    PlayHeroSound(kExplosionSound);
}

void Hero1::LaunchSkill() {
    if (engine::SkeletonAnimation* ani = skeletonAni.get()) {
        engine::Ref<Hero1> self(this);
        const std::shared_ptr<engine::TrackEntry> entry = ani->setAnimation(0, kChangeAnimation, false);
        // The callback holds a Ref and not the bare pointer, because the hero may be destroyed
        // before the clip ends.
        if (entry)
            entry->onComplete = [self](engine::TrackEntry& done) {
                if (Hero1* hero = self.get()) hero->onAniFinsh(done);
            };
    }
    if (engine::SceneObject* fx = changeFx.get()) fx->setActive(true);
    // Halves the current interval, for example from 1.5 s to 0.75 s at level 1. Calling this twice
    // without SkillFinish in between would halve it again.
    if (HeroManager* heroManager = HeroManager::Instance())
        SetInterval(heroManager->totalMana * kSkillRateFactor);
}

// Gives movement and fire back when the change clip ends, and ends invincibility there. The faster
// rate goes on until SkillFinish.
void Hero1::onAniFinsh(engine::TrackEntry&) {
    HeroManager* heroManager = HeroManager::Instance();
    if (!heroManager) return;
    heroManager->MoveSwitch = true;
    heroManager->FireSwitch = true;
    heroManager->InvincibleSwitch = false;
}

void Hero1::SkillFinish() {
    playAni(kIdleAnimation, true);
    if (HeroManager* heroManager = HeroManager::Instance()) {
        heroManager->TankSwitch = false;
        heroManager->InvincibleSwitch = false;
    }
    if (engine::SceneObject* fx = changeFx.get()) fx->setActive(false);
    // Taken from the level instead of doubling the current value, so a level gained during the
    // skill is kept.
    SetInterval(AttackInterval(weaponLv));
}

}  // namespace game
