/*
 * Cycles through a walk, a summoning and a volley, chosen by attackTimes modulo 3. Each step
 * schedules the next Attack itself: the walk on arrival, the summoning through OnSummerFinish, the
 * volley by a fixed timer. Summoning shares insPos and index between the markers and the later
 * delaySummer calls. Death cancels whatever is still pending.
 */
#include "battle/world/Boss5.h"

#include "battle/services/IBattleUI.h"
#include "battle/services/ILevelManager.h"
#include "battle/services/ISpawner.h"
#include "battle/sim/BattleRandom.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

void Boss5::Init(int hp_, int dmg_, float spd_, engine::Entity entity_, engine::World& world) {
    BossBase::Init(hp_, dmg_, spd_, entity_, world);
    playAni(kMove, true);
    invoke("Attack", kFirstAttack, [this] { Attack(); });
}

void Boss5::Attack() {
    if (isDead) return;
    faceHero();
    const int step = attackTimes % 3;
    ++attackTimes;
    if (step == 0) {
        engine::Log::info("move");
        playAni(kMove, true);
        const engine::Vec3 hero = HeroPosition();
        startMove({hero.x, hero.y, 0}, kWalkSpeed, false, {}, [this] {
            playAni(kIdle, true);
            invoke("Attack", kWalkRest, [this] { Attack(); });
        });
    } else if (step == 1) {
        engine::Log::info("summon*-");
        playAni(kAttackAni, false, [this] { OnSummerFinish(); });
    } else {
        // All six shots are queued at once under one name, the last at 6 s. The idle clip follows
        // at 7 s and the next attack at 13 s, counted from here.
        for (const float at : kShotTimes) invoke("fire", at, [this] { fire(); });
        invoke("delayIdle", kIdleAfterShots, [this] { delayIdle(); });
        invoke("Attack", kNextAfterShots, [this] { Attack(); });
    }
}

void Boss5::fire() {
    PlaySound(kShotSound);
    playAni(kAttackAni, false);
    if (ISpawner* spawner = ISpawner::Instance()) spawner->InsBoss5Bullet(position(), dmg);
}

void Boss5::OnSummerFinish() {
    if (isDead) return;
    // Both are reset together, as delaySummer uses index to walk through insPos.
    insPos.clear();
    index = 0;
    for (int i = 0; i < kSummons; ++i) {
        const engine::Vec3 point = GetNormalPoint();
        insPos.push_back(point);
        if (const engine::Ref<engine::SceneObject> mark = placeEffect(kSummonFx, point)) {
            mark->transform().setLocalScale({kSummonMarkScale, kSummonMarkScale, kSummonMarkScale});
        }
        // Eight calls fall due about 0.5 s from now, and each takes the next point, so every
        // marker gets one call. The next Attack comes after 2 s, when the points are used up.
        invoke("delaySummer", kSummonDelay, [this] { delaySummer(); });
    }
    playAni(kIdle, true);
    invoke("Attack", kSummonRest, [this] { Attack(); });
}

engine::Vec3 Boss5::GetNormalPoint() {
    const engine::Vec2 direction = RandomUnitDirection() * kSummonRadius;
    const IBattleUI* ui = IBattleUI::Instance();
    const engine::Vec3 centre = ui ? ui->bossFightMidPoint : engine::Vec3{};
    return {direction.x + centre.x, direction.y + centre.y, centre.z};
}

void Boss5::delaySummer() {
    if (index >= static_cast<int>(insPos.size())) return;
    if (ILevelManager* level = ILevelManager::Instance()) {
        level->InsPositionEnemy(insPos[static_cast<std::size_t>(index)]);
    }
    // Moves on even without a level manager, so a point is not tried twice.
    ++index;
}

void Boss5::Dead() {
    engine::Log::info("boss死亡");
    // fire and delaySummer do not test isDead, so queued calls have to be dropped here. Doing it
    // before the base call spares any timer that call may set.
    cancelInvoke();
    BossBase::Dead();
}

}  // namespace game
