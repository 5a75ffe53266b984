#pragma once
// One owned or offered upgrade of the fight: a main weapon ("J..."), a
// secondary weapon ("W...") or a buff ("F..."), its level and the damage it
// has dealt in this fight.

#include <string>
#include <utility>

namespace game {

struct LvupItem {
    std::string WeaponID;
    int Lv = 0;
    int TotalDmg = 0;

    LvupItem() = default;
    LvupItem(std::string weaponID, int lv, int totalDmg) : WeaponID(std::move(weaponID)), Lv(lv), TotalDmg(totalDmg) {}
    bool operator==(const LvupItem&) const = default;
};

}  // namespace game
