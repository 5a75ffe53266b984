#pragma once
// What the systems read of the hero each update: its place as the hero
// manager gives it (z = -1), or the origin while there is no hero manager.

#include <cmath>

#include "battle/services/IBattleHeroManager.h"
#include "battle/sim/BattleMath.h"
#include "engine/base/Math.h"

namespace game {

inline engine::Vec3 HeroPlace() {
    const IBattleHeroManager* hero = IBattleHeroManager::Instance();
    return hero ? hero->POS() : engine::Vec3{};
}

// A quaternion of unit length (identity for a zero one).
inline Quaternion Normalized(const Quaternion& q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length <= kZeroLength) return Quaternion::identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// The rotation turned by `radians` about its z axis, counter-clockwise.
inline Quaternion TurnedAboutZ(const Quaternion& rotation, float radians) {
    const Quaternion turn{0, 0, std::sin(radians * 0.5f), std::cos(radians * 0.5f)};
    return Normalized(rotation) * turn;
}

}  // namespace game

namespace game {

// Spinning weapons and spinning marks turn this fast, radians per second.
inline constexpr float kSpinSpeed = 25;

// What a spin job needs: the turn of this update.
struct SpinInput {
    float radians = 0;
};

}  // namespace game
