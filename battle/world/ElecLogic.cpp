/*
 * Picks a random point around the hero, shows a mark there and, after a short delay, spawns the
 * damaging entity on that same point. Init does the first half and schedules insEntity for the
 * second; the field pos carries the point between them.
 */
#include "battle/world/ElecLogic.h"

#include "battle/sim/BattleRandom.h"
#include "battle/sim/Components.h"
#include "battle/world/HeroBase.h"
#include "battle/world/HeroManager.h"
#include "battle/world/HeroShots.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"

namespace game {

void ElecLogic::Init(engine::World& world) {
    entityManager = &world;
    const HeroManager* heroManager = HeroManager::Instance();
    const engine::Vec3 hero = heroManager ? heroManager->POS() : engine::Vec3{};
    // Without a hero manager the scatter is taken around the origin.
    const engine::Vec2 scatter = RandomInsideUnitCircle() * kScatter;
    pos = {hero.x + scatter.x, hero.y + scatter.y, 0};
    engine::Ref<engine::SceneObject> mark = engine::Prefabs::instantiate(kMarkFx);
    if (engine::SceneObject* object = mark.get()) object->transform().setPosition(pos);
    invoke("insEntity", kStrikeDelay, [this] { insEntity(); });
}

void ElecLogic::insEntity() {
    HeroManager* heroManager = HeroManager::Instance();
    // The hero is looked up again because it may have gone during the delay; then no strike is
    // made.
    const HeroBase* hero = heroManager ? heroManager->HeroBaseProxy() : nullptr;
    if (!hero) return;
    const engine::Entity strike = SpawnFromTemplate(heroManager->bullet5BulletNew, pos, "a storm strike");
    if (strike.isNull()) return;
    WeaponComponent weapon;
    weapon.weaponKind = kStrikeKind;
    // The level is a constant, not the hero's weapon level, while the damage does come from the
    // hero.
    weapon.weaponLv = kStrikeLv;
    weapon.dmg = hero->WeaponFinalDmg();
    weapon.range = kStrikeRange;
    weapon.self = strike;
    weapon.isMainWeapon = true;
    weapon.isSkillWeapon = true;
    weapon.repelPower = kRepelPower;
    engine::World& world = HeroWorld();
    PutComponent(world, strike, weapon);
    PutComponent(world, strike, EntityGameObjectComponent{});
}

}  // namespace game
