#pragma once
// The account level-up popup with its reward.

#include "protocol/Reward.h"
#include "engine/scene/Behaviour.h"

namespace game {

class LevelUpPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/LevelUpPanel";
    static constexpr const char* kRootName = "LevelUpPanel";

    static void RegisterPrefab();

    bool haveCoin = false;
    bool haveGem = false;
    bool haveXp = false;
    bool haveEnergy = false;

    // The level-up to the current PlayerLevel (the reward is applied already).
    void OpenPanel(const Reward& reward);
    void OnClickBtnClose();
};

}  // namespace game
