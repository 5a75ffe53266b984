#pragma once
// The pop with which a reward icon appears (rewards popup, box opening,
// level-up, result screens): from scale 3.5 to 0.95, 1.3 and 1, with sound 45.

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

class RewardReveal {
public:
    static constexpr float kStartScale = 3.5f;
    static constexpr float kDipScale = 0.95f;
    static constexpr float kDipSeconds = 0.05f;
    static constexpr float kBounceScale = 1.3f;
    static constexpr float kBounceSeconds = 0.04f;
    static constexpr float kRestSeconds = 0.03f;
    static constexpr int kPopSound = 45;

    // Shows `icon` and pops it in on the game clock (or real time when
    // `unscaled`); `done` when it rests at scale 1. The sequence targets the icon.
    static engine::Sequence Pop(engine::Transform& icon, std::function<void()> done = {},
                                bool unscaled = false);
};

}  // namespace game
