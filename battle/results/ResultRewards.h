#pragma once
// The reward list of a result screen: experience, gold, then one icon per
// drawing (whose counter becomes the reply's total here) and a display-only
// card per piece of equipment.

#include <string>

#include "protocol/Reward.h"

namespace engine {
class Transform;
}

namespace game {

class ResultRewards {
public:
    static constexpr int kAccountExpKey = 14;
    static constexpr int kGoldKey = 3;

    // Builds the widgets under `parent` from the icon and card templates.
    static void ShowRewardItem(const Reward& reward, const std::string& rewardItem,
                               const std::string& equipItem, engine::Transform& parent);
};

}  // namespace game
