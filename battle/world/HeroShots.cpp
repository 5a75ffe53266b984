/*
 * Gives a shot its entity, its direction and its sprite angle. Entities are made and searched in
 * the default battle world, and no state is kept here between calls, so a direction from StickAim
 * can go through Rotated and ShotAngle in any combination.
 */
#include "battle/world/HeroShots.h"

#include <cmath>
#include <string>

#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "battle/world/HeroJoystick.h"
#include "core/audio/SoundManager.h"
#include "engine/base/Log.h"

namespace game {
namespace {

constexpr float kRadToDeg = 57.29578f;

}  // namespace

engine::World& HeroWorld() {
    return BattleWorld::Default().world();
}

engine::Entity SpawnFromTemplate(engine::Entity prefab, engine::Vec3 pos, const char* what) {
    engine::World& world = HeroWorld();
    if (prefab.isNull() || !world.exists(prefab)) {
        engine::Log::error(std::string("heroes: the template of ") + what + " is not loaded");
        return {};
    }
    const engine::Entity entity = world.instantiate(prefab);
    PutComponent(world, entity, Position{pos});
    return entity;
}

NearestEnemy FindNearestEnemy(engine::Vec3 from, float reach) {
    engine::World& world = HeroWorld();
    NearestEnemy best;
    float bestDist = reach;
    auto enemies = world.query<Position>();
    enemies.with<EnemyTag>().without<FenceTag>();
    enemies.forEach([&](engine::Entity e, std::uint32_t, const Position& p) {
        const float d = PlanarDistance(from, p.Value);
        // bestDist starts at reach and shrinks with every hit. With reach 5 and enemies at 6, 4
        // and 4, the second is taken and the third, not strictly nearer, is passed over.
        if (d < bestDist) {
            bestDist = d;
            best.entity = e;
            best.pos = {p.Value.x, p.Value.y};
        }
    });
    return best;
}

engine::Vec2 StickAim(const engine::Joystick* stick) {
    const engine::Vec2 last = stick ? stick->lastAmount() : engine::Vec2{};
    return last.sqrLength() < kNoLength ? engine::Vec2{1, 0} : last;
}

bool StickHeld(const engine::Joystick* stick) {
    return stick && stick->currentAmount().sqrLength() >= kNoLength;
}

engine::Vec2 Rotated(engine::Vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float ShotAngle(engine::Vec2 v, float heroScaleX) {
    const float sign = v.x >= 0 ? 1.0f : -1.0f;
    // With x as its first argument atan2 measures from up, negative to the left, and sign removes
    // that minus: (1, 0) and (-1, 0) both give 90, which becomes 270 unless heroScaleX is exactly
    // -1.
    const float a = sign * std::atan2(v.x, v.y) * kRadToDeg;
    return heroScaleX == -1 ? a : 360 - a;
}

void PlayHeroSound(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(id);
}

}  // namespace game
