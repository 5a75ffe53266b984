/*
 * Provides the walk, hit reaction, death sequence and small helpers that the derived bosses build
 * on. A walk is one stored record that update advances each frame, calling the step and arrival
 * callbacks from there. A death runs in stages: the clip ends, an effect appears, a delay passes,
 * then the rewards drop and the object is destroyed. Callbacks tied to clips first check a handle
 * to the scene object, since a clip can end after the boss is gone.
 */
#include "battle/world/BossBase.h"

#include <cmath>

#include "battle/services/IBattleHeroManager.h"
#include "battle/services/IBattleUI.h"
#include "battle/services/IGameManager.h"
#include "battle/services/ILevelManager.h"
#include "battle/services/ISpawner.h"
#include "battle/sim/Components.h"
#include "core/audio/SoundManager.h"
#include "engine/ecs/World.h"
#include "engine/gfx/Material.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

void BossBase::Init(int hp_, int dmg_, float spd_, engine::Entity entity_, engine::World& world) {
    spin = getComponentInChildren<engine::SkeletonAnimation>(true);
    // The health mirror starts full, while maxHp stays 0 until GetCurHp brings the first report.
    curHp = hp = hp_;
    dmg = dmg_;
    spd = spd_;
    entity = entity_;
    entityManager = &world;
    if (world.exists(entity)) world.add(entity, BossTag{engine::Ref<engine::Transform>(&transform())});
}

// The record is looked up on every call instead of being kept as a pointer, so a removed entity
// gives null and not a stale address.
BossComponent* BossBase::bossComponent() const {
    return entityManager ? entityManager->tryGet<BossComponent>(entity) : nullptr;
}

void BossBase::controlBossInviable(bool invincible) {
    // The entity may already be gone (a piece killed before it appeared): nothing to switch then.
    if (BossComponent* boss = bossComponent()) boss->isInvincible = invincible;
}

void BossBase::GetCurHp(int current, int max) {
    curHp = current;
    maxHp = max;
}

// Hit flash ---------------------------------------------------------------------

void BossBase::BeHit() {
    // Hits during a running shake are ignored. A second shake would take the already shifted scale
    // as its start, and the boss's size could drift.
    if (isFxing) return;
    isFxing = true;
    if (!mat && spin) mat = spin->material();
    flashFade();
    shakeScale();
}

void BossBase::flashFade() {
    tc.kill();
    if (!mat) return;
    mat->setFloat(kFadeProperty, 0);
    // The callbacks hold their own share of the material, so it stays valid for as long as the
    // tween uses it.
    const std::shared_ptr<engine::Material> material = mat;
    const auto get = [material] { return material->getFloat(kFadeProperty); };
    const auto set = [material](float v) { material->setFloat(kFadeProperty, v); };
    const engine::Ref<engine::SceneObject> self(&sceneObject());
    tc = engine::tween::to(get, set, 1.0f, kFlashHalf)
             .setTarget(sceneObject())
             .onComplete([this, self, get, set] {
                 // The second half fades back from 1 to 0, and only if the boss's object still
                 // exists, because it uses members of this boss.
                 if (self) tc = engine::tween::to(get, set, 0.0f, kFlashHalf).setTarget(sceneObject());
             });
}

void BossBase::shakeScale() {
    // A fading scale shake without randomness: the offsets swing back and
    // forth kShakeVibrato times. The facing (the sign of x) is kept.
    engine::Transform* t = &transform();
    const engine::Vec3 start = t->localScale();
    // The sine makes ten half swings while the last factor shrinks them to nothing. At progress
    // 0.05 the offset is 0.1 * 1 * 0.95 = 0.095; at progress 1 it is 0, which restores the
    // starting size. The sign is read again on each step because the boss may turn during the
    // shake.
    const auto set = [t, start](float progress) {
        const float swing = std::sin(progress * static_cast<float>(kShakeVibrato) * 3.14159265f);
        const float offset = kShakeStrength * swing * (1 - progress);
        const engine::Vec3 now = t->localScale();
        const float sign = now.x < 0 ? -1.0f : 1.0f;
        t->setLocalScale({sign * (std::fabs(start.x) + offset), start.y + offset, start.z});
    };
    float progress = 0;
    // The getter supplies just the starting value 0; the setter does all the work on the scale.
    shake_ = engine::tween::to([progress] { return progress; }, set, 1.0f, kShakeTime)
                 .setTarget(*t)
                 .onComplete([this] { isFxing = false; });
}

// Death -------------------------------------------------------------------------

void BossBase::Dead() {
    // Set before anything else so that delayed calls and clip callbacks that test it stop starting
    // new actions.
    isDead = true;
    playAni(kDie, false, [this] { onDeadFinish(); });
    stopMove();
    // The shake is bound to the transform, so this keeps it from changing the scale during the
    // death clip.
    engine::TweenManager::instance().killTarget(transform());
}

void BossBase::onAttackFinish() {
    if (!isDead) playAni(kMove, true);
}

void BossBase::onDeadFinish() {
    placeEffect(kDeathFx, position());
    invoke("delayDispose", kDisposeDelay, [this] { delayDispose(); });
}

void BossBase::delayDispose() {
    // The place is read and the drops are made before the object is destroyed, since both need its
    // transform.
    const engine::Vec3 at = position();
    dropBossRewards(at);
    if (IBattleUI* ui = IBattleUI::Instance()) ui->InsBonusItems(at.x, at.y, at.z);
    engine::destroy(sceneObject());
}

void BossBase::dropBossRewards(engine::Vec3 at) const {
    // The game manager raises the boss counter first: the chest is worth the new count.
    if (IGameManager* game = IGameManager::Instance()) game->OnBossDead();
    ISpawner* spawner = ISpawner::Instance();
    if (!spawner) return;
    const ILevelManager* level = ILevelManager::Instance();
    // For a boss at (2, 1) the chest lands at (2, 1.4), the meat at (1.5, 1.8) and the magnet at
    // (2.5, 1.8), so the three do not overlap at one point.
    spawner->SpawnTreasure({at.x, at.y + kChestAbove, 0}, level ? level->BossIndex : 0);
    spawner->SpawnMeat({at.x + kMeatOffset.x, at.y + kMeatOffset.y, 0});
    spawner->SpawnMagnet({at.x + kMagnetOffset.x, at.y + kMagnetOffset.y, 0});
}

// Shared helpers ----------------------------------------------------------------

std::shared_ptr<engine::TrackEntry> BossBase::playAni(std::string_view name, bool loop,
                                                      std::function<void()> onComplete) {
    // Without a skeleton the result is null and onComplete is not registered, so steps chained to
    // the clip do not follow.
    if (!spin) return nullptr;
    std::shared_ptr<engine::TrackEntry> entry = spin->setAnimation(0, name, loop);
    if (onComplete) whenComplete(entry, std::move(onComplete));
    return entry;
}

void BossBase::whenComplete(const std::shared_ptr<engine::TrackEntry>& entry, std::function<void()> fn) {
    if (!entry) return;
    const engine::Ref<engine::SceneObject> self(&sceneObject());
    // This assignment replaces any handler the entry already had, so a clip has one completion
    // callback at a time.
    entry->onComplete = [self, fn = std::move(fn)](engine::TrackEntry&) {
        if (self) fn();
    };
}

void BossBase::PlaySound(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(id);
}

void BossBase::facePoint(engine::Vec3 point) {
    const engine::Vec3 s = transform().localScale();
    // The size is kept and only the sign changes. A point at exactly the same x counts as left.
    const float x = position().x < point.x ? std::fabs(s.x) : -std::fabs(s.x);
    transform().setLocalScale({x, s.y, s.z});
}

engine::Vec3 BossBase::position() const {
    return transform().position();
}

void BossBase::setPosition(engine::Vec3 p) {
    transform().setPosition(p);
}

void BossBase::setScale(float scale) {
    const float sign = transform().localScale().x < 0 ? -1.0f : 1.0f;
    transform().setLocalScale({sign * scale, scale, scale});
}

// Without a hero manager the result is the origin, so a chase would head there.
engine::Vec3 BossBase::HeroPosition() {
    const IBattleHeroManager* hero = IBattleHeroManager::Instance();
    return hero ? hero->POS() : engine::Vec3{};
}

engine::Ref<engine::SceneObject> BossBase::placeEffect(std::string_view path, engine::Vec3 at) {
    engine::Ref<engine::SceneObject> effect = engine::Prefabs::instantiate(path);
    if (effect) effect->transform().setPosition(at);
    return effect;
}

// Walks -------------------------------------------------------------------------

void BossBase::startMove(engine::Vec3 target, float speed, bool chaseHero, std::function<void()> onStep,
                         std::function<void()> onArrive) {
    // A new walk replaces the running one, whose arrival callback is then not called.
    move_ = Move{true, target, speed, chaseHero, std::move(onStep), std::move(onArrive)};
    // The changed number lets update notice that a callback has replaced or stopped the walk it
    // was working on.
    ++moveId_;
}

void BossBase::stopMove() {
    move_ = Move{};
    ++moveId_;
}

void BossBase::update() {
    if (!move_.active) return;
    if (move_.chaseHero) {
        const engine::Vec3 hero = HeroPosition();
        move_.target = {hero.x, hero.y, 0};
    }
    const engine::Vec3 here = position();
    // Distance and movement use x and y only; the boss keeps its own z.
    const engine::Vec2 toTarget = move_.target.xy() - here.xy();
    const float left = toTarget.length();
    const float stepLength = move_.speed * engine::Time::deltaTime();
    // At speed 3 and a frame of 0.02 s the step is 0.06: a distance of 0.6 is covered by a tenth,
    // and 0.05 ends exactly on the target. A distance of 0 also counts as arrival, which avoids
    // dividing by zero below.
    const bool arrives = left <= stepLength;
    const engine::Vec2 next = arrives ? move_.target.xy() : here.xy() + toTarget * (stepLength / left);
    setPosition({next.x, next.y, here.z});
    // Callbacks may stop or replace the walk: hold what this frame needs.
    const int walk = moveId_;
    const std::function<void()> onStep = move_.onStep;
    if (onStep) onStep();
    // If the step callback started or stopped a walk, the arrival worked out above belongs to the
    // old one and is dropped.
    if (!arrives || walk != moveId_) return;
    const std::function<void()> onArrive = move_.onArrive;
    // The walk is cleared before the callback runs, so isMoving is false inside it and a walk
    // started there is not wiped out afterwards.
    stopMove();
    if (onArrive) onArrive();
}

void BossBase::onDestroy() {
    // Clearing the record also releases the callbacks it holds.
    stopMove();
}

}  // namespace game
