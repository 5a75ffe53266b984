#pragma once
// The growth fund: rewards by account level on three tracks.

#include "engine/scene/Behaviour.h"

namespace game {

class GrowthFundView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/GrowthFundView";
    static constexpr const char* kRootName = "GrowthFundView";

    static void RegisterPrefab();

    // Refreshes the rewards; isLevelUp after an account level-up.
    void RefreshReward(bool isLevelUp);
    // A reward can be claimed.
    bool CanGetRewards() const;
};

}  // namespace game
