#pragma once
// The constant spin of orbiting and fly-to-a-point weapons and of entities
// marked to spin, shared by their two jobs.

#include "battle/sim/BattleMath.h"

namespace game {

// Radians per second, counter-clockwise about z.
inline constexpr float kSpinSpeed = 25;

// What a spin job needs: the turn of this update.
struct SpinInput {
    float radians = 0;
};

}  // namespace game
