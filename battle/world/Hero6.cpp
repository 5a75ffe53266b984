/*
 * Drops a cloud and a delayed close-range hit on each attack, and runs a timed series of lightning
 * strikes as the skill. WeaponAttack launches the cloud through CloudLogic and schedules
 * insNearDmg. LaunchSkill stores the storm object in skillGO, where each delayInsElec call finds
 * it again to trigger a strike through ElecLogic.
 */
#include "battle/world/Hero6.h"

#include <string>

#include "battle/sim/Components.h"
#include "battle/world/CloudLogic.h"
#include "battle/world/ElecLogic.h"
#include "battle/world/HeroJoystick.h"
#include "battle/world/HeroManager.h"
#include "battle/world/HeroShots.h"
#include "core/state/GlabolData.h"
#include "engine/base/Log.h"
#include "engine/gfx/SkeletonAnimation.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace game {

void Hero6::WeaponAttack() {
    playAni(kAttackAnimation, false);
    HeroManager* heroManager = HeroManager::Instance();
    if (!heroManager) return;
    const engine::Vec2 d = SafeNormalize(StickAim(finger.get()));
    // A frame time of zero means that time stands still, and a cloud made then gets no drift.
    const engine::Vec3 drift = engine::Time::deltaTime() == 0 ? engine::Vec3{} : engine::Vec3{d.x, d.y, 0};
    cloudGO = engine::Prefabs::instantiate(weaponLv >= kMaxWeaponLv ? kCloudFxMax : kCloudFx);
    if (engine::SceneObject* cloud = cloudGO.get()) {
        cloud->transform().setLocalScale(kCloudScale);
        cloud->transform().setPosition(transform().position());
        if (CloudLogic* logic = cloud->getComponent<CloudLogic>())
            logic->Init(drift, weaponLv, HeroWorld());
        else
            engine::Log::error("Hero6: the cloud has no CloudLogic");
    }
    // The mark is a child of the hero and moves with it, whereas the cloud has no parent and goes
    // its own way.
    engine::Ref<engine::SceneObject> mark = engine::Prefabs::instantiate(kMarkFx, &transform());
    if (engine::SceneObject* object = mark.get()) object->transform().setLocalPosition(kMarkLocal);
    invoke("insNearDmg", kNearDelay, [this] { insNearDmg(); });
}

void Hero6::insNearDmg() {
    HeroManager* heroManager = HeroManager::Instance();
    if (!heroManager) return;
    // Spawned where the hero is 0.1 s after the attack, which may no longer be where the cloud was
    // dropped.
    const engine::Entity hit =
        SpawnFromTemplate(heroManager->bullet6Entity2, heroManager->POS(), "hero 6's near hit");
    if (hit.isNull()) return;
    WeaponComponent weapon;
    weapon.weaponId = kNearWeaponId;
    weapon.weaponKind = kNearKind;
    weapon.weaponLv = weaponLv;
    weapon.dmg = dph;
    weapon.range = kNearRange;
    PutComponent(HeroWorld(), hit, weapon);
}

// Each call cuts the interval once, whatever lv is: 3.0 becomes 2.5, then 2.0. Gaining two levels
// in one call would still take off just 0.5.
void Hero6::ChangeWeaponLv(int lv) {
    HeroManager* heroManager = HeroManager::Instance();
    if (heroManager)
        engine::Log::info("HeroManager.Instance.TotalMana:" + std::to_string(heroManager->totalMana));
    weaponLv = lv;
    // The charge cycle keeps its own floor, so a short table interval stays playable.
    if (heroManager) heroManager->totalMana -= kIntervalCut;
}

void Hero6::OnMove() {
    checkSkillWeapon();
    if (specialMoveMode == GlabolData::kGoldChallengeMap) ConfineSideways();
    engine::SkeletonAnimation* ani = skeletonAni.get();
    // Setting the loop again on each move would keep throwing it back to its start.
    if (ani && ani->currentAnimation(0) != kMoveAnimation) ani->setAnimation(0, kMoveAnimation, true);
}

void Hero6::LaunchSkill() {
    engine::SceneObject* canvas = engine::SceneManager::find(kCanvasName);
    skillGO = engine::Prefabs::instantiate(kStormFx, canvas ? &canvas->transform() : nullptr);
    engine::SceneObject* storm = skillGO.get();
    if (!storm) return;
    storm->transform().setLocalScale(kStormScale);
    storm->transform().setLocalPosition({0, 0, 0});
    // Strikes come at 0.5, 1.0 and so on up to 8.0 s. The storm must outlive the last one, as
    // delayInsElec needs its ElecLogic; its 9 s leave one second to spare.
    for (int i = 1; i <= kStormStrikes; ++i)
        invoke("delayInsElec", kStormGap * static_cast<float>(i), [this] { delayInsElec(); });
    engine::destroy(*storm, kStormSeconds);
}

void Hero6::delayInsElec() {
    engine::SceneObject* storm = skillGO.get();
    ElecLogic* logic = storm ? storm->getComponent<ElecLogic>() : nullptr;
    if (!logic) {
        engine::Log::error("Hero6: the storm effect has no ElecLogic");
        return;
    }
    logic->Init(HeroWorld());
}

}  // namespace game
