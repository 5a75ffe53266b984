#pragma once
// The battle's draws from the one engine random stream, with the ranges the
// battle rules state: whole numbers with both ends included, and points in
// the unit circle. Main thread only: jobs never draw.

#include "battle/sim/BattleMath.h"
#include "engine/base/Random.h"

namespace game {

// a <= result <= b (a when b < a).
inline int RandomInclusive(int a, int b) { return b < a ? a : engine::Random::range(a, b + 1); }

// Between a and b, both included, in either order.
inline float RandomBetween(float a, float b) { return engine::Random::range(a, b); }

// A point inside the unit circle: x then y drawn in [-1, 1] until one falls inside.
inline engine::Vec2 RandomInsideUnitCircle() {
    for (;;) {
        const float x = engine::Random::range(-1.0f, 1.0f);
        const float y = engine::Random::range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

// The direction of a point inside the unit circle; (0, 0) when it lies within
// 0.00001 of the centre.
inline engine::Vec2 RandomUnitDirection() { return SafeNormalize(RandomInsideUnitCircle()); }

}  // namespace game
