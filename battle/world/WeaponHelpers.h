#pragma once
// What the secondary weapons ask of the battle around them: the hero's spot
// and scene object, a sound, the nearest enemy, a look at a spot.

#include <string_view>

#include "battle/services/IBattleHeroManager.h"
#include "battle/sim/Components.h"
#include "core/audio/SoundManager.h"
#include "engine/ecs/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game::weapons {

// The hero's position (z = -1), or the origin without a hero manager.
inline engine::Vec3 HeroPosition() {
    const IBattleHeroManager* hero = IBattleHeroManager::Instance();
    return hero ? hero->POS() : engine::Vec3{};
}

// The hero's scene object, or null without a hero.
inline engine::SceneObject* HeroObject() {
    const IBattleHeroManager* hero = IBattleHeroManager::Instance();
    if (!hero) return nullptr;
    auto* behaviour = dynamic_cast<engine::Component*>(hero->heroBase.get());
    return behaviour ? &behaviour->sceneObject() : nullptr;
}

inline int HeroOneStarDmg() {
    const IBattleHeroManager* hero = IBattleHeroManager::Instance();
    return hero && hero->heroBase ? hero->heroBase->HeroOneStarDmg() : 0;
}

inline void PlaySound(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(id);
}

// The nearest existing enemy that is no fence, closer (x and y) than `below`
// to `from`; ties go to the lower entity index. Null when there is none.
inline engine::Entity NearestEnemy(engine::World& world, engine::Vec2 from, float below) {
    engine::Entity best;
    float bestDistance = below;
    world.query<Position>().with<EnemyTag>().without<FenceTag>().forEach(
        [&](engine::Entity enemy, std::uint32_t, const Position& at) {
            const float distance = engine::Vec2::distance(at.Value.xy(), from);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = enemy;
            }
        });
    return best;
}

// A look by path, placed at `pos` (world), or an empty Ref (logged) for an unknown path.
inline engine::Ref<engine::SceneObject> PlaceLook(std::string_view path, engine::Vec3 pos) {
    const engine::Ref<engine::SceneObject> look = engine::Prefabs::instantiate(path);
    if (look) look->transform().setPosition(pos);
    return look;
}

}  // namespace game::weapons
