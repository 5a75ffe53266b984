/*
 * Moves a cloud along a direction with a tween while update starts strikes at a fixed gap. A
 * strike runs in two steps: insThunrd starts it, and insEntity later spawns the damaging entity at
 * the shadow's place. Init must come first, since it finds the shadow, sets the level and gap, and
 * arranges the cloud's end.
 */
#include "battle/world/CloudLogic.h"

#include "battle/sim/Components.h"
#include "battle/world/HeroBase.h"
#include "battle/world/HeroManager.h"
#include "battle/world/HeroShots.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {
namespace {

constexpr engine::Vec3 kBoltLocal{0, 1, 0};

}  // namespace

void CloudLogic::Init(engine::Vec3 dire, int lv, engine::World& world) {
    entityManager = &world;
    weaponLv = lv;
    engine::Transform* shadow = transform().find(kShadowChild);
    if (!shadow) {
        engine::Log::error("CloudLogic: the cloud has no \"yinzi\"; it does nothing");
        work = false;
        return;
    }
    shadowTrans = shadow;
    // Both levels last 6 s in total: a normal cloud drifts for 6 s and goes, a top-level one
    // covers the same distance in 3 s, then hovers for 3 s, still striking.
    const bool max = lv >= HeroBase::kMaxWeaponLv;
    float duration = kDriftSeconds;
    if (max) {
        distTime = kStrikeGapMax;
        duration = kDriftSecondsMax;
    }
    // The Ref lets the tween's callback notice that the cloud has already been destroyed.
    engine::Ref<engine::SceneObject> cloud(&sceneObject());
    engine::tween::move(transform(), transform().position() + dire * kDrift, duration)
        .setEase(engine::Ease::Linear)
        .onComplete([cloud, max] {
            if (engine::SceneObject* object = cloud.get()) {
                if (max)
                    engine::destroy(*object, kHoverSecondsMax);
                else
                    engine::destroy(*object);
            }
        });
}

void CloudLogic::update() {
    passTime += engine::Time::deltaTime();
    if (work && passTime >= distTime) {
        // Time beyond the gap is dropped, so a long frame gives one strike and no catching up.
        passTime = 0;
        insThunrd();
    }
}

void CloudLogic::insThunrd() {
    if (weaponLv >= HeroBase::kMaxWeaponLv) {
        engine::Ref<engine::SceneObject> bolt = engine::Prefabs::instantiate(kBoltFx, &transform());
        if (engine::SceneObject* object = bolt.get()) object->transform().setLocalPosition(kBoltLocal);
    }
    // The delay is longer than either gap (0.5 s or 0.25 s), so insThunrd runs again before the
    // earlier strike is due.
    invoke("insEntity", kStrikeDelay, [this] { insEntity(); });
}

void CloudLogic::insEntity() {
    HeroManager* heroManager = HeroManager::Instance();
    const HeroBase* hero = heroManager ? heroManager->HeroBaseProxy() : nullptr;
    const engine::Transform* shadow = shadowTrans.get();
    if (!hero || !shadow) return;
    // Place and damage are read now, not when the strike began, so it lands under the cloud's
    // present position.
    const engine::Vec3 p = shadow->position();
    const engine::Entity strike =
        SpawnFromTemplate(heroManager->bullet5BulletNew, {p.x, p.y, 0}, "a cloud strike");
    if (strike.isNull()) return;
    WeaponComponent weapon;
    weapon.weaponId = kWeaponId;
    weapon.weaponKind = kStrikeKind;
    weapon.weaponLv = weaponLv;
    weapon.dmg = hero->WeaponFinalDmg();
    weapon.range = kStrikeRange;
    weapon.self = strike;
    weapon.isMainWeapon = true;
    engine::World& world = HeroWorld();
    PutComponent(world, strike, weapon);
    PutComponent(world, strike, EntityGameObjectComponent{});
}

}  // namespace game
