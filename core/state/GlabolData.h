#pragma once
// Battle-wide settings (only what the player-state build writes so far).

#include <vector>

namespace game {

class GlabolData {
public:
    // Gear skills of the equipped gear and hero that act in battle, ascending.
    static inline std::vector<int> WeaponSkillList;
    static inline int CurMapKind = 1;       // 1 chapter level, 2 gold challenge
    static inline int CurMapID = 1;         // the chapter, or the challenge stage 1 to 3
};

}  // namespace game
