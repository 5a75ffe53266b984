/*
 * Runs one tooth from its growth to its removal. It grows from nothing, shakes in place, then
 * picks an enemy and flies at it, correcting its course at every step of the flight. Within reach,
 * an ordinary tooth bites once, while one at the highest level holds on and bites repeatedly.
 * Damage comes from separate short-lived entities, so a bite does not depend on the tooth staying
 * alive. The ways out all go through the same shrinking end, and the flight has to be stopped
 * before a bite or a hold begins.
 */
#include "battle/world/Tooth.h"

#include <cmath>

#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "battle/world/WeaponHelpers.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/ecs/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kBiteDone = 1;
constexpr int kLastHoldBite = 2;

// Shakes the object's position around where it stands for `duration` seconds:
// `vibrato` random kicks within `strength`, fading out, then back to the start.
engine::TweenHandle ShakePosition(engine::Transform& transform, float duration, engine::Vec3 strength,
                                  int vibrato) {
    const engine::Vec3 home = transform.position();
    engine::Transform* moved = &transform;
    float progress = 0;
    int lastKick = -1;
    engine::Vec3 kick;
    // The getter owns a copy of progress that stays 0, which makes the tween run from 0 to 1. The
    // running value reaches the setter as t, and the setter keeps its last kick in its own mutable
    // captures.
    engine::Tween shake =
        engine::tween::to([progress] { return progress; },
                          [moved, home, strength, vibrato, duration, lastKick, kick](float t) mutable {
                              // The run is cut into vibrato equal steps with one random kick each:
                              // with vibrato 10, t = 0.37 is step 3. Starting lastKick at -1 makes
                              // step 0 draw a kick too.
                              const int kickNow = static_cast<int>(t * static_cast<float>(vibrato));
                              if (kickNow != lastKick) {
                                  lastKick = kickNow;
                                  kick = {engine::Random::range(-strength.x, strength.x),
                                          engine::Random::range(-strength.y, strength.y),
                                          engine::Random::range(-strength.z, strength.z)};
                              }
                              // At t = 0.37 the kick counts for 0.63. A zero duration, as tooth 0
                              // has, gives no offset at all.
                              const float fade = duration > 0 ? 1 - t : 0;
                              moved->setPosition(home + kick * fade);
                          },
                          1.0f, duration);
    shake.setEase(engine::Ease::Linear).setTarget(transform).onComplete([moved, home] {
        moved->setPosition(home);
    });
    return shake;
}

}  // namespace

void Tooth::Init(BattleWorld& world, int index, engine::Entity damageTemplate, int level, int damage,
                 bool isMax) {
    entityManager = &world;
    dmgEntity = damageTemplate;
    lv = level;
    dmg = damage;
    isMaxLv = isMax;
    // Has to be set before the tween below, which grows towards it from the zero scale.
    initScale = {initScaleZ[static_cast<std::size_t>(index)], 1, 1};
    engine::Transform& body = transform();
    body.setLocalScale(engine::Vec3{});
    const float shakeTime = static_cast<float>(index);
    const float launchAfter = static_cast<float>(index) * kLaunchStagger;
    // Shake and launch are timed from the end of the growth. The index is the shake's length in
    // seconds, so tooth 3 may shake for 3 seconds, unless its launch comes first and cuts that
    // short.
    engine::tween::scale(body, initScale, kGrowTime).onComplete([this, shakeTime, launchAfter] {
        shakeTween = ShakePosition(transform(), shakeTime, kShakeStrength, kShakeVibrato);
        invoke("beginLogic", launchAfter, [this] { beginLogic(); });
    });
}

engine::World& Tooth::entities() const {
    return entityManager->world();
}

// One call does one thing: search when there is no target, refresh the position of a living one,
// or clear a lost one. Clearing does not search again in the same call, so the caller sees
// kNoTarget.
void Tooth::findNearestTarget() {
    if (targetEntity.isNull()) {
        const engine::Entity nearest =
            weapons::NearestEnemy(entities(), transform().position().xy(), kNoTarget);
        if (!nearest.isNull()) {
            targetEntity = nearest;
            TargetEntityPos = entities().get<Position>(nearest).Value.xy();
        }
        return;
    }
    if (const Position* at =
            entities().exists(targetEntity) ? entities().tryGet<Position>(targetEntity) : nullptr) {
        TargetEntityPos = at->Value.xy();
        return;
    }
    targetEntity = {};
    TargetEntityPos = {kNoTarget, kNoTarget};
}

void Tooth::beginLogic() {
    findNearestTarget();
    // Exact comparison works because kNoTarget is stored as it is, never calculated. This ends a
    // tooth that found no enemy and also one whose enemy vanished in flight.
    if (TargetEntityPos.x == kNoTarget) {
        disappear();
        return;
    }
    // The shake writes the position at every step, so it would pull against the flight if left
    // running.
    shakeTween.kill();
    engine::Transform& body = transform();
    // Face the target with the world's up kept up.
    const engine::Vec3 from = body.position();
    const engine::Vec3 look = SafeNormalize(engine::Vec3{TargetEntityPos.x, TargetEntityPos.y, 0} - from);
    // Pitch comes from the height, yaw from x against depth. From (0, 0, -4) towards (3, 0) look
    // is (0.6, 0, 0.8), giving yaw of about 36.9 degrees and no pitch. The zero roll replaces the
    // tilt the tooth was placed with.
    body.setEulerAngles({-std::asin(look.y) * kRadToDeg, std::atan2(look.x, look.z) * kRadToDeg, 0});
    keepRot = false;
    engine::Vec3 size = body.localScale();
    size.x = TargetEntityPos.x > from.x ? 1.0f : -1.0f;
    body.setLocalScale(size);
    moveTween_.kill();
    engine::Tween flight =
        engine::tween::move(body, {TargetEntityPos.x, TargetEntityPos.y, kFlightDepth}, kFlightSpeed);
    // Speed-based, so the third argument above is units per second and the flight time follows
    // from the distance.
    flight.setSpeedBased().setEase(engine::Ease::Linear).onUpdate([this] { flightStep(); });
    moveTween_ = flight;
}

void Tooth::flightStep() {
    const Position* target =
        entities().exists(targetEntity) ? entities().tryGet<Position>(targetEntity) : nullptr;
    if (!target) {
        // The old flight ends here, so a lost target is not looked for again every step.
        moveTween_.kill();
        beginLogic();
        return;
    }
    const engine::Vec3 goal{target->Value.x, target->Value.y, kFlightDepth};
    // Restarts the flight from the current position towards where the target is now, at the same
    // speed, so a moving enemy is followed.
    engine::Tween(moveTween_).changeEndValue(goal, kFlightSpeed, true);
    if (PlanarDistance(transform().position(), target->Value) >= kBiteReach) return;
    // Stopped first, so no further step can bite again or move the tooth while bait holds it.
    moveTween_.kill();
    if (isMaxLv) {
        bait();
        return;
    }
    weapons::PlaySound(kBiteSound);
    bite(false);
    invoke("disappear", kAfterBite, [this] { disappear(); });
}

// Makes the damage entity where the tooth is and shows the hit look there. bloodAttack is true
// only for bites made while holding on.
void Tooth::bite(bool bloodAttack) {
    const engine::Vec3 at = transform().position();
    if (!entities().exists(dmgEntity)) {
        engine::Log::error("Tooth: no bite template; no bite");
        return;
    }
    const engine::Entity bite = entities().instantiate(dmgEntity);
    entities().add(bite, Position{{at.x, at.y, kFlightDepth}});
    WeaponComponent weapon;
    weapon.weaponId = 9;
    weapon.weaponKind = 999;
    weapon.weaponLv = lv;
    weapon.dmg = dmg;
    weapon.range = kBiteRange;
    weapon.self = bite;
    weapon.bloodAttack = bloodAttack;
    entities().add(bite, weapon);
    entities().add(bite, Lifetime{kBiteLifetime});
    weapons::PlaceLook("Fx/FX_W009_hit", {at.x, at.y, kHitLookDepth});
}

void Tooth::bait() {
    const Position* target =
        entities().exists(targetEntity) ? entities().tryGet<Position>(targetEntity) : nullptr;
    if (!target) {
        disappear();
        return;
    }
    // The tooth is put back on its target at each hold step, so it sticks to a moving enemy.
    transform().setPosition({target->Value.x, target->Value.y, kFlightDepth});
    baitTime += kBaitStep;
    if (baitTime >= kBiteDone) {
        weapons::PlaySound(kHoldBiteSound);
        bite(true);
        baitTime = 0;
        // Takes the count before this bite: counting from 0, the values 0 and 1 go on and 2 ends
        // the hold, which makes three bites. The return matters, as it skips the re-arming below.
        const int before = baitTimes++;
        if (before == kLastHoldBite) {
            disappear();
            return;
        }
    }
    // Re-armed from its own call: at most one hold step a frame.
    invoke("bait", kBaitStep, [this] { bait(); });
}

void Tooth::disappear() {
    // Several paths lead here, some through timers; the flag keeps a second call from starting
    // another shrink and destroying the object twice.
    if (disappearing_) return;
    disappearing_ = true;
    moveTween_.kill();
    shakeTween.kill();
    engine::tween::scale(transform(), engine::Vec3{}, kShrinkTime).onComplete([this] {
        engine::destroy(sceneObject());
    });
}

}  // namespace game
