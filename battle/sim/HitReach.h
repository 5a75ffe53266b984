#pragma once
// How far each kind of threat reaches the hero: the hit systems test these
// distances, and anything that reasons about danger (the fight runner) reads
// the same numbers. A boss bullet carries its own.

namespace game {

struct HitReach {
    static constexpr float kEnemy = 0.3f;  // an enemy's (or fence's) contact
    static constexpr float kEnemyBullet = 0.2f;
    static constexpr float kBoss = 1.0f;  // a boss's contact
    static constexpr float kPoison = 0.15f;
};

}  // namespace game
