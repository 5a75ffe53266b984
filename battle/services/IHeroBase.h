#pragma once
// What the battle systems, the hero manager and the interface use of the
// hero's behaviour (HeroBase and the six heroes).

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace game {

class IHeroBase {
public:
    virtual ~IHeroBase() = default;

    int id = 0;
    int skillCost = 0;

    virtual int CurLv() const = 0;
    virtual int CurHp() const = 0;
    virtual int MaxHp() const = 0;
    virtual int WeaponLv() const = 0;
    // dph x starLv[weaponLv - 1] plus the damage-level bonus.
    virtual int WeaponFinalDmg() const = 0;
    // dph + the main weapon row's Dph: the base of secondary weapons and the halo.
    virtual int HeroOneStarDmg() const = 0;

    // The level-up hook, called by the interface when a level is reached.
    virtual void LvUp() = 0;
    // One unit of skill energy (a main-weapon hit).
    virtual void AddEnergy() = 0;
    // Damage from an enemy bullet or poison (armour, reduction and the 0.2 s lock apply).
    virtual void HpChange(int dmg) = 0;
    virtual void AddExp(int exp) = 0;
    // The speed boost after a kill of an enemy at full health.
    virtual void skill27SpdUp() = 0;
    virtual void playAni(const std::string& name, bool loop) = 0;

    // Hero 1's carrier hits; null for every other hero.
    virtual std::vector<engine::Vec3>* RangePosList() { return nullptr; }
};

}  // namespace game
