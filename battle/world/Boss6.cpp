/*
 * Runs a cycle of rush, shield and power wave around a set of stones that all three use. The rush
 * and the shield's ball each use up a stone, while the wave borrows stones as safe spots. Every
 * skill ends by calling Attack, from an animation callback, a timer or, for the ball, from update.
 * stoneList holds the visible stones and may contain dead handles until stoneCount prunes it.
 */
#include "battle/world/Boss6.h"

#include <algorithm>
#include <string>

#include "battle/services/IBattleHeroManager.h"
#include "battle/services/IBattleUI.h"
#include "battle/services/ISpawner.h"
#include "battle/sim/BattleMath.h"
#include "battle/sim/BattleRandom.h"
#include "battle/sim/Components.h"
#include "battle/world/Spawner.h"
#include "battle/world/WorldText.h"
#include "core/state/GlabolData.h"
#include "engine/base/Log.h"
#include "engine/ecs/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

namespace {

float Distance(engine::Vec3 a, engine::Vec3 b) {
    return PlanarDistance(a, b);
}

}  // namespace

void Boss6::Init(int hp_, int dmg_, float spd_, engine::Entity entity_, engine::World& world) {
    BossBase::Init(hp_, dmg_, spd_, entity_, world);
    // Comes after the base set-up, whose entityManager it uses, and before the first attack, which
    // needs the stones.
    initStone();
    invoke("Attack", kFirstAttack, [this] { Attack(); });
}

// Stones ------------------------------------------------------------------------------

void Boss6::initStone() {
    const engine::Vec3 at = position();
    const Spawner* spawner = Spawner::Instance();
    for (const engine::Vec3& offset : stonePos) {
        // The stones are placed around the boss's position at set-up and do not follow it. Each is
        // a visible effect plus, when the spawner has a stone entity, a body in the entity world
        // at the same x and y.
        const engine::Vec3 place = at + offset;
        const engine::Ref<engine::SceneObject> stone = placeEffect(kStoneFx, place);
        if (spawner && entityManager && entityManager->exists(spawner->stoneEntity)) {
            const engine::Entity body = entityManager->instantiate(spawner->stoneEntity);
            entityManager->add(body, Position{{place.x, place.y, kStoneDepth}});
        }
        if (stone) stoneList.push_back(stone);
    }
}

int Boss6::stoneCount() {
    // After this call the indices 0 to count - 1 all refer to live stones, which the random picks
    // rely on. It changes stoneList, so it must not be called while looping over it.
    std::erase_if(stoneList, [](const engine::Ref<engine::SceneObject>& stone) { return !stone; });
    return static_cast<int>(stoneList.size());
}

void Boss6::destroyStone(const engine::Ref<engine::SceneObject>& stone) {
    if (!stone) return;
    placeEffect(kStoneBreakFx, stone->transform().position());
    // The caller's handle must not be an element of stoneList, because it is still used after the
    // erase.
    std::erase(stoneList, stone);
    engine::destroy(*stone);
}

void Boss6::update() {
    BossBase::update();
    // Runs before the death test so that a ball in flight is still cleaned up: once its stone is
    // gone it counts as arrived and is destroyed. The Attack that follows then returns at isDead.
    stepBall();
    if (isDead) return;
    // The hero is drawn behind a stone it stands above, in front of one it stands below.
    const engine::Vec3 hero = HeroPosition();
    for (const engine::Ref<engine::SceneObject>& stone : stoneList) {
        if (!stone) continue;
        const engine::Vec3 at = stone->transform().position();
        // When the hero is near several stones, the last one in the list decides.
        if (Distance(hero, at) < kNearStone)
            GlabolData::OverrideZ = hero.y - kHeroFoot > at.y ? kFrontDepth : -kFrontDepth;
    }
}

// Attack cycle: rush, shield, wave ---------------------------------------------------

void Boss6::Attack() {
    // Stands before the death test so that the stun effect goes in either case.
    Hide(dizzleParticle);
    if (isDead) return;
    ++attackTimes;
    playAni(kIdle, true);
    switch (attackTimes % 3) {
        case 1:
            invoke("skill1Rush", kSkillDelay, [this] { skill1Rush(); });
            break;
        case 2:
            if (stoneCount() == 0) {
                // Without stones the shield is skipped. The nested call raises attackTimes to a
                // multiple of 3 and so starts the wave: at 2 it becomes 3. It cannot nest further.
                Attack();
            } else {
                invoke("skillEarth", kSkillDelay, [this] { skillEarth(); });
            }
            break;
        default:
            invoke("skillPowerWave", kSkillDelay, [this] { skillPowerWave(); });
            break;
    }
}

void Boss6::skill1Rush() {
    Play(collectionParticle);
    playAni(kRushReady, false, [this] {
        Play(runParticle);
        playAni(kRushMoving, true);
        rushTime_ = 0;
        const engine::Vec3 hero = HeroPosition();
        // No arrival callback is given: rushStep ends the rush, at the hero or at a stone.
        startMove({hero.x, hero.y, 0}, spd, true, [this] { rushStep(); }, {});
    });
}

void Boss6::rushStep() {
    // rushTime_ is a speed, not a time: it grows by kRushGain per second up to kRushMaxSpeed. The
    // boss moves at kRushMinSpeed until it has grown past that.
    rushTime_ = std::min(rushTime_ + engine::Time::deltaTime() * kRushGain, kRushMaxSpeed);
    spd = std::max(rushTime_, kRushMinSpeed);
    setMoveSpeed(spd);
    faceHero();
    const engine::Vec3 here = position();
    if (Distance(here, HeroPosition()) < kNearHero) {
        Stop(runParticle);
        stopMove();
        playAni(kRushHit, true, [this] { Attack(); });
        Play(skill1Particle);
    }
    // The handle is copied because destroyStone erases the element from this list. The break is
    // needed for the same reason: the loop's iterators are no longer valid after the erase.
    for (const engine::Ref<engine::SceneObject> stone : stoneList) {
        if (!stone) continue;
        const engine::Vec3 at = stone->transform().position();
        const float distance = Distance(here, at);
        if (distance < kNearStone) setPosition({here.x, here.y, here.y > at.y ? kFrontDepth : -kFrontDepth});
        if (distance < kOnStone) {
            Stop(runParticle);
            stopMove();
            Play(dizzleParticle);
            playAni(kStunAni, true);
            invoke("Attack", kRushStun, [this] { Attack(); });
            destroyStone(stone);
            break;
        }
    }
}

// Shield ---------------------------------------------------------------------------------

void Boss6::controlBossShield(bool shielding) {
    if (BossComponent* boss = bossComponent()) boss->isShielding = shielding;
}

void Boss6::skillEarth() {
    Hide(dizzleParticle);
    Play(shieldParticle);
    controlBossShield(true);
    canHit = true;
    playAni(kShieldAni, false, [this] { onShieldEnd(); });
    // Set before showText, which prints the current value.
    shieldCurHp = shieldMaxHp;
    showText(true);
    invoke("skill2Fx", kSkill2FxAt, [this] { skill2Fx(); });
}

void Boss6::skill2Fx() {
    Play(skill2Particle);
}

void Boss6::showText(bool shown) {
    WorldText* label = text.get();
    if (!label) return;
    label->sceneObject().setActive(shown);
    if (!shown) return;
    label->setText(std::to_string(shieldCurHp));
    // Takes the sign of the boss's own x scale: under a mirrored parent the two negatives cancel
    // and the digits read normally.
    const float x = transform().localScale().x < 0 ? -kTextScale : kTextScale;
    label->transform().setLocalScale({x, kTextScale, kTextScale});
}

void Boss6::HitShield() {
    if (!canHit) return;
    // Closes the gate so that further hits do not count until it is opened again. After the
    // breaking hit no hitBack is scheduled, and skillEarth opens it for the next shield.
    canHit = false;
    --shieldCurHp;
    showText(true);
    if (shieldCurHp > 0) {
        invoke("hitBack", kShieldHitGap, [this] { hitBack(); });
        return;
    }
    // Broken: the boss is stunned ("Vertigo" replaces the shield clip, whose end never comes).
    showText(false);
    controlBossShield(false);
    if (shieldParticle) shieldParticle->stop(true);
    Play(shieldDisappearParticle);
    Play(dizzleParticle);
    playAni(kStunAni, true);
    invoke("Attack", kShieldStun, [this] { Attack(); });
}

// Reached when the shield outlasts its clip. The boss then sends a ball at a random stone, and no
// attack is scheduled here: stepBall continues the cycle when the ball lands.
void Boss6::onShieldEnd() {
    showText(false);
    if (shieldParticle) shieldParticle->stop(true);
    Play(shieldDisappearParticle);
    Play(skill2Particle);
    controlBossShield(false);
    if (stoneCount() == 0) {
        Attack();
        return;
    }
    ball_ = placeEffect(kBallFx, position());
    ballStone_ = stoneList[static_cast<std::size_t>(RandomInclusive(0, stoneCount() - 1))];
    ballFlying_ = true;
    playAni(kIdle, true);
}

void Boss6::stepBall() {
    if (!ballFlying_) return;
    const engine::SceneObject* stone = ballStone_.get();
    engine::SceneObject* ball = ball_.get();
    // A lost ball or stone counts as an arrival; otherwise the cycle would wait for it forever.
    bool arrived = !ball || !stone;
    if (!arrived) {
        const engine::Vec3 here = ball->transform().position();
        const engine::Vec3 target = stone->transform().position();
        const engine::Vec3 toTarget = target - here;
        const float step = kBallSpeed * engine::Time::deltaTime();
        // With 0.15 left and a step of 0.2 the ball is put exactly on the stone instead of flying
        // past it.
        arrived = toTarget.length() <= step;
        ball->transform().setPosition(arrived ? target : here + SafeNormalize(toTarget) * step);
    }
    if (!arrived) return;
    // Cleared first, so that the next update does not land the same ball again.
    ballFlying_ = false;
    destroyStone(ballStone_);
    engine::destroy(ball_);
    Attack();
}

// Power wave -----------------------------------------------------------------------------

void Boss6::skillPowerWave() {
    waveTimes = 0;
    Hide(dizzleParticle);
    playAni(kWaveAni, false, [this] { onWaveEnd(); });
    const int stones = stoneCount();
    if (stones == 0) {
        safeStoneIndex = -1;
    } else {
        // Safe spots are drawn from a copy, because setSafeStone removes each stone it uses while
        // the stone itself stays in the arena.
        tempStoneList = stoneList;
        safeStoneIndex = stones == 1 ? 0 : RandomInclusive(0, stones - 1);
        setSafeStone();
    }
    invokeRepeating("insSkill3Weapon", kWaveFirst, kWavePeriod, [this] { insSkill3Weapon(); });
    if (skill3Particle) {
        // Taken out of the boss's hierarchy for the wave; onWaveEnd puts it back. Destroying the
        // boss would not take it along meanwhile, so Dead and onDestroy destroy it themselves.
        skill3Particle->transform().setParent(nullptr, true);
        skill3Particle->play();
    }
}

void Boss6::onWaveEnd() {
    if (skill3Particle) {
        skill3Particle->stop(true);
        skill3Particle->transform().setParent(&transform(), false);
    }
    // The impacts repeat until cancelled, so they must stop before the next skill begins.
    cancelInvoke("insSkill3Weapon");
    Attack();
}

void Boss6::setSafeStone() {
    // Counts the safe spots of this wave; clearSafeStone compares it with kSafeSpotLimit.
    ++waveTimes;
    if (safeStoneIndex < 0 || safeStoneIndex >= static_cast<int>(tempStoneList.size())) return;
    const engine::Ref<engine::SceneObject> stone = tempStoneList[static_cast<std::size_t>(safeStoneIndex)];
    if (!stone) return;
    const engine::Vec3 at = stone->transform().position();
    safeShieldGO = placeEffect(kSafeFx, {at.x, at.y + kSafeAbove, 1});
    tempStoneList.erase(tempStoneList.begin() + safeStoneIndex);
    invoke("clearSafeStone", kSafeTime, [this] { clearSafeStone(); });
}

void Boss6::clearSafeStone() {
    engine::destroy(safeShieldGO);
    std::vector<int> others;
    for (int i = 0; i < static_cast<int>(tempStoneList.size()); ++i) {
        if (i != safeStoneIndex) others.push_back(i);
    }
    if (waveTimes > kSafeSpotLimit || safeStoneIndex == -1 || tempStoneList.size() == 1 || others.empty()) {
        // -1 means no safe spot for the rest of the wave: insSkill3Weapon stops avoiding one, and
        // no further change is scheduled.
        safeStoneIndex = -1;
        return;
    }
    safeStoneIndex =
        others.size() == 1
            ? others.front()
            : others[static_cast<std::size_t>(RandomInclusive(0, static_cast<int>(others.size()) - 1))];
    setSafeStone();
}

void Boss6::insSkill3Weapon() {
    const IBattleUI* ui = IBattleUI::Instance();
    // Without the battle UI both corners are zero and the impacts fall on the origin.
    const engine::Vec2 low = ui ? ui->Limit1 : engine::Vec2{};
    const engine::Vec2 high = ui ? ui->Limit2 : engine::Vec2{};
    const auto draw = [&] {
        const float x = RandomBetween(low.x, high.x);
        const float y = RandomBetween(low.y, high.y);
        return engine::Vec3{x, y, 0};
    };
    engine::Vec3 at = draw();
    // Never on the safe spot. The spot is left alone once it is gone, and the
    // draws are bounded, so a spot covering the arena cannot hang the wave.
    for (int tries = 0; tries < kImpactRetries && safeStoneIndex != -1 && safeShieldGO &&
                        Distance(at, safeShieldGO->transform().position()) < kSafeRadius;
         ++tries) {
        at = draw();
    }
    // When the retries run out, the last draw is used as it is.
    placeEffect(kImpactFx, at);
    startRoutine(delayDmg(at));
}

engine::Routine Boss6::delayDmg(engine::Vec3 at) {
    // The point was copied into the routine, so the damage lands where the effect was shown, even
    // if the boss has moved.
    co_await engine::waitSeconds(kImpactDelay);
    if (ISpawner* spawner = ISpawner::Instance()) spawner->InsBoss6Bullet(at, dmg);
}

// Death -------------------------------------------------------------------------------------

void Boss6::Dead() {
    // Shared state that update no longer touches after death, so it is reset here.
    GlabolData::OverrideZ = 0;
    engine::destroy(safeShieldGO);
    if (skill3Particle) engine::destroy(skill3Particle->sceneObject());
    engine::Log::info("boss死亡");
    // Not done through destroyStone, which would erase from the list during the loop and play the
    // breaking effect.
    for (const engine::Ref<engine::SceneObject>& stone : stoneList) engine::destroy(stone);
    stoneList.clear();
    cancelInvoke();
    BossBase::Dead();
}

void Boss6::onDestroy() {
    BossBase::onDestroy();
    // Loose objects of the boss go with it, even when the fight ends it early.
    for (const engine::Ref<engine::SceneObject>& stone : stoneList) engine::destroy(stone);
    engine::destroy(safeShieldGO);
    engine::destroy(ball_);
    if (skill3Particle) engine::destroy(skill3Particle->sceneObject());
}

// Effects --------------------------------------------------------------------------------------

void Boss6::Play(const engine::Ref<engine::ParticleEffect>& effect) {
    if (!effect) return;
    // Activated before playing, since Hide may have switched the object off. Stop leaves it
    // active.
    effect->sceneObject().setActive(true);
    effect->play();
}

void Boss6::Stop(const engine::Ref<engine::ParticleEffect>& effect) {
    if (effect) effect->stop();
}

void Boss6::Hide(const engine::Ref<engine::ParticleEffect>& effect) {
    if (effect) effect->sceneObject().setActive(false);
}

}  // namespace game
