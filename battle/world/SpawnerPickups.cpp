/*
 * Places the battle's pickups and treasure chests. A magnet or meat is an entity with a position
 * and an item kind, linked to a separately made scene object as its look, while a chest is a scene
 * object alone whose own component receives the result. Callers choose x and y; the depth is fixed
 * here per kind.
 */
#include <string_view>

#include "battle/services/IHeroJoystick.h"
#include "battle/sim/BattleRandom.h"
#include "battle/sim/HeroPlace.h"
#include "battle/world/Spawner.h"
#include "battle/world/TreasureLogic.h"
#include "engine/base/Log.h"
#include "engine/ecs/World.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

constexpr int kMagnetItem = 0;  // itemEntitys elements
constexpr int kMeatItem = 1;
constexpr int kMagnetKind = 1;  // ItemTag kinds
constexpr int kMeatKind = 2;
constexpr float kMagnetDepth = 2.1f;
constexpr float kMeatDepth = 2.2f;
constexpr float kTreasureDepth = 2.3f;
constexpr float kTreasureRise = 0.5f;
constexpr float kCorridorStep = 1;  // a chest beyond a corridor's side moves this far back in
constexpr float kItemAboveHero = 1;
constexpr std::string_view kMeatLook = "Fx/FX_medbox";
constexpr std::string_view kMagnetLook = "Fx/FX_magnet";

}  // namespace

void Spawner::SpawnItem() {
    const engine::Vec3 hero = HeroPlace();
    const engine::Vec3 above{hero.x, hero.y + kItemAboveHero, 0};
    // One roll decides between the two kinds, so each call makes at most one pickup.
    if (RandomInclusive(0, 1) == 1) {
        SpawnMagnet(above);
    } else {
        SpawnMeat(above);
    }
}

namespace {

// A pickup entity linked to its look, both at that point.
void SpawnPickup(engine::World& world, engine::Entity prefab, int kind, std::string_view look,
                 engine::Vec3 at) {
    // Tested before anything is made, so a missing template leaves neither a half-built entity nor
    // a stray look.
    if (!world.exists(prefab)) {
        engine::Log::error("Spawner: a pickup template is missing; nothing made");
        return;
    }
    const engine::Entity pickup = world.instantiate(prefab);
    world.add(pickup, Position{at});
    world.add(pickup, ItemTag{kind, 0});
    const engine::Ref<engine::SceneObject> visual = engine::Prefabs::instantiate(look);
    if (visual) visual->transform().setPosition(at);
    // The link is added even when the look could not be made; the pickup then exists without a
    // visual.
    world.add(pickup, EntityGameObjectComponent{visual, false, 0});
}

}  // namespace

void Spawner::SpawnMeat(engine::Vec3 pos) {
    SpawnPickup(entityManager(), itemEntitys[kMeatItem], kMeatKind, kMeatLook, {pos.x, pos.y, kMeatDepth});
}

void Spawner::SpawnMagnet(engine::Vec3 pos) {
    SpawnPickup(entityManager(), itemEntitys[kMagnetItem], kMagnetKind, kMagnetLook,
                {pos.x, pos.y, kMagnetDepth});
}

void Spawner::SpawnTreasure(engine::Vec3 pos, int result) {
    // Must come before the instantiate below, which looks the chest up by this path.
    TreasureLogic::RegisterPrefab();
    const engine::Ref<engine::SceneObject> chest = engine::Prefabs::instantiate(TreasureLogic::kPrefabPath);
    if (!chest) return;
    engine::Vec3 at{pos.x, pos.y + kTreasureRise, kTreasureDepth};
    // On a corridor map a chest placed beyond a side moves one step back in (a step, not a clamp).
    if (const IHeroJoystick* joystick = IHeroJoystick::Instance(); joystick && joystick->limitX) {
        // With xVal 5, a chest at 5.4 moves to 4.4, but one at 7 moves to 6 and stays outside.
        if (at.x < -joystick->xVal) {
            at.x += kCorridorStep;
        } else if (at.x > joystick->xVal) {
            at.x -= kCorridorStep;
        }
    }
    chest->transform().setPosition(at);
    if (TreasureLogic* logic = chest->getComponent<TreasureLogic>()) logic->InitTreasure(result);
}

}  // namespace game
