#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// Keeps an effect on the hero: every step its object moves to the hero's position.
class FollowPlayer : public engine::Behaviour {
protected:
    void update() override;
};

}  // namespace game
