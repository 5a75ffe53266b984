/*
 * Turns an upgrade row and a level into one attribute, health or attack.
 */
#include "core/data/LobbyTables.h"

namespace game {

GearAttribute gearAttributeAt(const static_upgrade_data& row, int level) {
    const int levelsAbove1 = level - 1;
    if (row.BaseHp != 0) {
        // Base 100, evolve 20 and upgrade 5 give 120 at level 1 and 130 at level 3.
        return {GearAttribute::kHealth, row.BaseHp + row.EvolveHp + row.UpgradeHp * levelsAbove1};
    }
    return {GearAttribute::kAttack, row.BaseAtk + row.EvolveATK + row.UpgradeATK * levelsAbove1};
}

}  // namespace game
