#pragma once
// Moves every hero weapon by its motion kind and keeps its visual on it.

namespace game {

class WeaponStyleSystem {
public:
    // Motion kinds (WeaponComponent::weaponKind).
    static constexpr int kOrbit = 0;
    static constexpr int kHoming = 1;
    static constexpr int kBounce = 3;
    static constexpr int kLightning = 4;
    static constexpr int kSpinningThrow = 15;
    static constexpr int kDrift = 17;
    static constexpr int kFlyToPoint = 105;
    static constexpr int kWander = 333;
    static constexpr int kStraight = 888;

    // val grown by a tenth of itself per attack-speed level.
    static float finalAttackSpd(float val);
};

}  // namespace game
