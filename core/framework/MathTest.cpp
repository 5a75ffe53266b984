/*
 * Adds the angle to the z rotation go1 already has. The logged value is the world angle, so a
 * turned parent shows in it.
 */
#include "core/framework/MathTest.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace game {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kFullTurn = 360.0f;

}  // namespace

float MathTest::Angle(engine::Vec2 vector2) {
    const float sign = vector2.x >= 0 ? 1.0f : -1.0f;
    // (1, 0) gives 90, returned as 270; (-1, 0) gives -1 * -90 = 90; (0, 1) gives 0, returned as
    // 360.
    const float b = sign * std::atan2(vector2.x, vector2.y) * kDegreesPerRadian;
    return vector2.x < 0 ? b : kFullTurn - b;
}

void MathTest::start() {
    engine::Transform* target = go1.get();
    if (!target) return;
    engine::Vec3 euler = target->localEulerAngles();
    euler.z += Angle(kProbe);
    target->setLocalEulerAngles(euler);
    float z = target->eulerAngles().z;
    if (z < 0) z += kFullTurn;
    engine::Log::info(std::to_string(z));
}

}  // namespace game
