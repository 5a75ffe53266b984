#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// Effects that keep playing while the game is paused: when it starts, every
// particle effect on its object and its active children runs on real time.
class RealParticleSystem : public engine::Behaviour {
protected:
    void start() override;
};

}  // namespace game
