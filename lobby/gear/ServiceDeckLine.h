#pragma once
// The light line that runs round an equipment slot when an item is put in it:
// the slot's first child is shown, its material spins up and down again, and
// the child is hidden.

#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

class ServiceDeckLine {
public:
    static constexpr float kSpinSpeed = 1;  // "_RotateSpeed" at the top of the flash
    static constexpr float kRampSeconds = 0.5f;

    // Plays the flash on `deck`, the slot's object; nothing without a first child.
    static engine::Sequence ShownLine(engine::Transform& deck);
};

}  // namespace game
