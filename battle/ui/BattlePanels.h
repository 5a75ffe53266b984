#pragma once
// What UIManager calls of the fight's panels that open on its entry points.
// Each panel's behaviour implements its interface; UIManager finds it on the
// panel object it holds. The panels' own set-up runs when they are shown.

namespace game {

// The victory and defeat screens: filled once the level-clearing reply is stored.
class IResultScreen {
public:
    virtual ~IResultScreen() = default;
    virtual void Init() = 0;
};

// The treasure wheel: spins for `count` rewards (1 to 3).
class IRewardPanel {
public:
    virtual ~IRewardPanel() = default;
    virtual void OpenRewardPanel(int count) = 0;
};

}  // namespace game
