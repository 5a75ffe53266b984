#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// Ends an effect: destroys its own object `time` seconds (game time) after it starts.
class DestroySelf : public engine::Behaviour {
public:
    float time = 0;  // set with the template

protected:
    void start() override;
};

}  // namespace game
