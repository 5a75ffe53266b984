#pragma once
// The rules the weapon-hit passes share: the frame's weapon list, the base
// damage and its bonus chain, the attack windows of near and halo weapons,
// the digit colour by weapon level and the damage statistics. Every bonus is
// a single-precision product truncated toward zero and added to a whole number.

#include <vector>

#include "battle/sim/Components.h"
#include "engine/base/Math.h"
#include "engine/ecs/Query.h"

namespace game {

class IBattleHeroManager;

// Base damage outside this range never damages (0 is left to carriers).
inline constexpr int kMinHitDamage = 1;
inline constexpr int kMaxHitDamage = 99999;

// The weapons of one update, copied before the first target is tested, so that
// every target sees the same list in the same order.
struct WeaponSnapshot {
    std::vector<engine::Vec3> positions;
    std::vector<WeaponComponent> weapons;

    void capture(engine::Query<const Position, const WeaponComponent>& query);
    std::size_t size() const { return weapons.size(); }
};

// trunc(factor x value) in single precision.
int TruncatedProduct(float factor, int value);
// dmg + trunc(MoreDmgLv x 0.08 x dmg).
int BaseDamage(int dmg, int moreDmgLv);
inline bool IsDamaging(int base) {
    return base >= kMinHitDamage && base <= kMaxHitDamage;
}

// Near weapons strike in the windows f = 0, [0.4, 0.5] and [0.9, 1) of the
// elapsed second; halo weapons in f = 0 and [0.9, 1). Other weapons always.
bool InAttackWindow(const WeaponComponent& weapon, double elapsedTime);

struct HitRoll {
    int hit = 0;
    bool crit = false;
};
// The crit roll (1 to 99 against Crit) and the every-fifth-hit doubling
// (AbilityCrit; the counter is shared by enemies and bosses).
HitRoll RollHit(int base, IBattleHeroManager& hero);
// +10 % of base (AbilityFullHp), +30 % of base against a target at full
// health (AbilityMoreDmgFullHp), then + MoreDmgPer of the running hit.
int AddHitBonuses(int hit, int base, bool targetAtFullHp, const IBattleHeroManager& hero);
// The tank-contact chain: each bonus on the value that already has the ones before.
int AddContactBonuses(int damage, bool targetAtFullHp, const IBattleHeroManager& hero);

// Digit colour by weapon level: white, orange, deep orange, red.
engine::Color DigitColor(int weaponLv);

// Adds dmg to the first weapon card named after weaponID; nothing without one.
void recordDmg(IBattleHeroManager& hero, int weaponID, int dmg);

}  // namespace game
