#pragma once
// The rewards of the battle just ended, from the server's level-clearing
// reply, for the victory and defeat screens.

#include <vector>

#include "protocol/Reward.h"

namespace game {

class PickUpData {
public:
    static inline int gold = 0;
    static inline int exp = 0;
    static inline std::vector<Backpack> backpacks;
    static inline int result = 0;  // 1 when the third boss fell

    // result from the bosses killed; gold when anything was killed, exp on a
    // win, items when any boss fell; all from the stored level-clearing reply.
    static void GetReward();
};

}  // namespace game
