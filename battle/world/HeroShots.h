#pragma once
// What the six heroes share when they fire: placing a weapon entity made from
// a template, the nearest-enemy search, the aim of the stick and the sprite
// angle of a shot.

#include "battle/sim/BattleMath.h"
#include "engine/base/Math.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/World.h"

namespace engine {
class Joystick;
}

namespace game {

// No target: the position the searches give then.
inline constexpr engine::Vec2 kNoTargetPos{999, 999};
// Below this squared length a stick or a step counts as zero.
inline constexpr float kNoLength = 0.0000000001f;

struct NearestEnemy {
    engine::Entity entity;
    engine::Vec2 pos = kNoTargetPos;
    bool found() const { return !entity.isNull(); }
};

// The battle world's entities the heroes make.
engine::World& HeroWorld();

// Adds the component, or overwrites it when the template already has one.
template <class T>
void PutComponent(engine::World& world, engine::Entity entity, const T& value) {
    if (world.has<T>(entity))
        world.set(entity, value);
    else
        world.add(entity, value);
}

// A copy of the template at `pos`; null (logged) when the template is not loaded.
engine::Entity SpawnFromTemplate(engine::Entity prefab, engine::Vec3 pos, const char* what);

// The nearest enemy that is not a fence, strictly nearer than `reach` in x
// and y (ties keep the earlier entity); none found: null and (999, 999).
NearestEnemy FindNearestEnemy(engine::Vec3 from, float reach = 999);

// The stick's last reported deflection, or right (+x) when it is zero.
engine::Vec2 StickAim(const engine::Joystick* stick);
// True when the stick is held off centre right now.
bool StickHeld(const engine::Joystick* stick);

// v turned by `radians` counter-clockwise.
engine::Vec2 Rotated(engine::Vec2 v, float radians);

// The z angle in degrees of a shot's sprite flying along v: the angle between
// v and up (0 to 180), kept when the hero faces left, else 360 minus it.
float ShotAngle(engine::Vec2 v, float heroScaleX);

void PlayHeroSound(int id);

}  // namespace game
