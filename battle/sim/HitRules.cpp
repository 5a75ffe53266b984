/*
 * Works out what a weapon hit is worth, from the base damage through the crit roll to the ability
 * bonuses. RollHit takes the base and may replace it with a crit value; AddHitBonuses then takes
 * both that running hit and the base, because two of its bonuses are measured on the base. Nothing
 * is stored here, but RollHit advances a counter on the hero manager and recordDmg adds to the
 * hero's weapon cards.
 */
#include "battle/sim/HitRules.h"

#include <cmath>

#include "battle/services/IBattleHeroManager.h"
#include "battle/sim/BattleRandom.h"
#include "core/state/GlabolData.h"

namespace game {

namespace {

constexpr float kDamageLevelBonus = 0.08f;
constexpr float kFullHpBonus = 0.1f;
constexpr float kFullHpTargetBonus = 0.3f;
constexpr int kCritRollMin = 1;
constexpr int kCritRollMax = 99;
constexpr int kFifthHit = 5;

constexpr float kNearFirstStart = 0.4f;
constexpr double kNearFirstEnd = 0.5;
constexpr float kLateWindowStart = 0.9f;

}  // namespace

// Both vectors are filled in the same callback, so index i names the same weapon in each. Clearing
// them first drops the previous update's list.
void WeaponSnapshot::capture(engine::Query<const Position, const WeaponComponent>& query) {
    positions.clear();
    weapons.clear();
    query.forEach(
        [this](engine::Entity, std::uint32_t, const Position& position, const WeaponComponent& weapon) {
            positions.push_back(position.Value);
            weapons.push_back(weapon);
        });
}

int TruncatedProduct(float factor, int value) {
    return static_cast<int>(factor * static_cast<float>(value));
}

// With dmg 10, level 1 adds trunc(0.8) = 0 and level 3 adds trunc(2.4) = 2, giving 12.
int BaseDamage(int dmg, int moreDmgLv) {
    return dmg +
           static_cast<int>(static_cast<float>(moreDmgLv) * kDamageLevelBonus * static_cast<float>(dmg));
}

bool InAttackWindow(const WeaponComponent& weapon, double elapsedTime) {
    const double f = elapsedTime - std::floor(elapsedTime);
    // The window bounds are single-precision values compared in double.
    const double nearStart = kNearFirstStart;
    const double lateStart = kLateWindowStart;
    // The gaps exclude their ends, so f of exactly 0 or 0.5 still strikes. At 7.25 s f is 0.25 and
    // a near weapon is refused; at 7.45 s it passes, while a halo weapon is still refused.
    if (weapon.IsNearAttack && ((f > 0 && f < nearStart) || (f > kNearFirstEnd && f < lateStart)))
        return false;
    if (weapon.isHaloAttack && f > 0 && f < lateStart) return false;
    return true;
}

HitRoll RollHit(int base, IBattleHeroManager& hero) {
    HitRoll roll{base, false};
    const int r = RandomInclusive(kCritRollMin, kCritRollMax);
    // The lowest roll is 1 and the highest 99, so a Crit of 0 never crits and one of 99 or more
    // always does.
    if (hero.Crit >= static_cast<float>(r)) roll = {TruncatedProduct(hero.CritDmg, base), true};
    if (hero.AbilityCrit > 0) {
        // The counter moves on each call while the ability is held, so call this once per hit. The
        // doubling stacks on a crit: base 10 with CritDmg 1.5 gives 15, and 30 on a fifth hit.
        ++hero.MainWeaponAttackTimes;
        if (hero.MainWeaponAttackTimes % kFifthHit == 0) {
            roll.crit = true;
            roll.hit *= 2;
        }
    }
    return roll;
}

int AddHitBonuses(int hit, int base, bool targetAtFullHp, const IBattleHeroManager& hero) {
    if (hero.AbilityFullHp == 1) hit += TruncatedProduct(kFullHpBonus, base);
    if (hero.AbilityMoreDmgFullHp == 1 && targetAtFullHp) hit += TruncatedProduct(kFullHpTargetBonus, base);
    return hit + TruncatedProduct(GlabolData::MoreDmgPer, hit);
}

int AddContactBonuses(int damage, bool targetAtFullHp, const IBattleHeroManager& hero) {
    // Unlike AddHitBonuses, this chain compounds: 100 with both abilities against a full-health
    // target becomes 110, then 143 rather than 140.
    if (hero.AbilityFullHp == 1) damage += TruncatedProduct(kFullHpBonus, damage);
    if (hero.AbilityMoreDmgFullHp == 1 && targetAtFullHp)
        damage += TruncatedProduct(kFullHpTargetBonus, damage);
    return damage + TruncatedProduct(GlabolData::MoreDmgPer, damage);
}

engine::Color DigitColor(int weaponLv) {
    if (weaponLv < 2) return {1, 1, 1, 1};
    if (weaponLv <= 3) return {0.95f, 0.58f, 0, 1};
    if (weaponLv == 4) return {0.97f, 0.29f, 0, 1};
    return {1, 0, 0, 1};
}

void recordDmg(IBattleHeroManager& hero, int weaponID, int dmg) {
    const std::string name = GlabolData::GetWeaponNameByWeaponId(weaponID);
    for (LvupItem& card : hero.HeroWeapons) {
        if (card.WeaponID == name) {
            card.TotalDmg += dmg;
            return;
        }
    }
}

}  // namespace game
