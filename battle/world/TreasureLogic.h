#pragma once
// A treasure chest on the battlefield. Half a second after it is placed it
// waits for the hero; touched, it jumps aside, flies into the hero and opens
// the treasure wheel with its number of rewards, then goes.

#include <string_view>

#include "engine/scene/Behaviour.h"

namespace game {

class TreasureLogic : public engine::Behaviour {
public:
    // The chest's scene template: a chest with its glow child "guang".
    static constexpr std::string_view kPrefabPath = "Battle/TreasureBox";
    static constexpr std::string_view kGlowName = "guang";
    static constexpr float kArmDelay = 0.5f;
    static constexpr float kTouchDistance = 0.4f;
    static constexpr float kJumpSeconds = 0.35f;
    static constexpr float kFlySeconds = 0.25f;
    static constexpr float kFlyDepth = -2;

    int result = 1;  // rewards the wheel grants
    bool beginCheck = false;

    // Registers the chest's template (once).
    static void RegisterPrefab();

    void InitTreasure(int _res);
    void checker() { beginCheck = true; }

protected:
    void update() override;

private:
    void flyIntoHero();
};

}  // namespace game
