/*
 * Keeps a boss chasing the hero: the end of an attack clip's pass or of a chase asks for the next
 * chase, and scheduleChase lets only one run or wait.
 */
#include "battle/world/Boss8.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

void Boss8::Init(int hp_, int dmg_, float spd_, engine::Entity entity_, engine::World& world) {
    BossBase::Init(hp_, dmg_, spd_, entity_, world);
    invoke("normalAttack", kFirstAttack, [this] { normalAttack(); });
}

void Boss8::update() {
    BossBase::update();
    if (isDead || !group) return;
    const engine::Vec3 angles = group->localEulerAngles();
    // The turn is not scaled by time: 60 frames a second give 60 degrees a second.
    group->setLocalEulerAngles({angles.x, angles.y, angles.z + kGroupTurn});
}

void Boss8::normalAttack() {
    if (isDead) return;
    placeEffect(kAttackFx, position());
    // The looping clip reports every pass, so a chase is requested repeatedly.
    playAni(kSkillAni, true, [this] { scheduleChase(); });
}

void Boss8::scheduleChase() {
    // One chase at a time: a pass that ends while one runs or waits starts none.
    if (isDead || isMoving() || isInvoking("move")) return;
    invoke("move", kChaseDelay, [this] { move(); });
}

void Boss8::move() {
    if (isDead) return;
    const engine::Vec3 hero = HeroPosition();
    startMove(
        {hero.x, hero.y, 0}, kChaseSpeed, true, [this] { faceHero(); }, [this] { scheduleChase(); });
}

}  // namespace game
