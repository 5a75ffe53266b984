/*
 * Keeps a weapon's level, identity and tuning values together, and works out its damage once, in
 * the constructor, from the level.
 */
#pragma once
// The hero's main-weapon stats, kept by the hero manager.

namespace game {

class WeaponBase {
public:
    WeaponBase() = default;
    // Damage grows in a straight line from level 1: base 10 and plus 3 at level 4 give 10 + 3 * 3
    // = 19. Changing curLv, dmgBase or dmgPlus afterwards leaves dmg as it was.
    WeaponBase(int curLv_, int weaponId_, int dmgBase_, int dmgPlus_, float rate_, float cd_, bool repel_)
        : curLv(curLv_), weaponId(weaponId_), dmgBase(dmgBase_), dmgPlus(dmgPlus_), rate(rate_), cd(cd_),
          repel(repel_), dmg(dmgBase_ + dmgPlus_ * (curLv_ - 1)) {}
    virtual ~WeaponBase() = default;

    int curLv = 0;
    int weaponId = 0;
    int dmgBase = 0;
    int dmgPlus = 0;
    float rate = 0;
    float cd = 0;
    bool repel = false;
    int dmg = 0;

    float CD() const { return cd; }
    int ID() const { return weaponId; }
};

}  // namespace game
