#pragma once
// Battle-wide settings (only what the player-state build writes so far).

#include <vector>

namespace game {

class GlabolData {
public:
    // Gear skills of the equipped gear and hero that act in battle, ascending.
    static inline std::vector<int> WeaponSkillList;
};

}  // namespace game
