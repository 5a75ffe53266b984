#pragma once
// A check of the clockwise-angle formula: on start it turns go1 about z by
// the angle of a fixed vector and logs the z angle that results.

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class MathTest : public engine::Behaviour {
public:
    static constexpr engine::Vec2 kProbe{0.51449573f, 0.8574929f};

    engine::Ref<engine::Transform> go1;
    engine::Ref<engine::Transform> go2;

    // b = sign(x) * atan2(x, y) in degrees (sign +1 for x >= 0); b for a
    // negative x, else 360 - b.
    static float Angle(engine::Vec2 vector2);

protected:
    void start() override;
};

}  // namespace game
