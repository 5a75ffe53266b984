/*
 * Builds the counting curves and evaluates them. Each curve turns the time into a progress
 * fraction, shapes it and scales it by the signed distance.
 */
#include "core/state/ChangeTypeBase.h"

#include <cmath>

namespace game {
namespace {

constexpr double kHalfPi = 1.5707963267948966;

}  // namespace

std::unique_ptr<ChangeTypeBase> ChangeTypeBase::Make(ChangeType kind, int startNum, int targetNum,
                                                     float duration) {
    switch (kind) {
        case ChangeType::Linear:
            return std::make_unique<LinearType>(startNum, targetNum, duration);
        case ChangeType::Easein:
            return std::make_unique<EaseinType>(startNum, targetNum, duration);
        case ChangeType::Easeout:
            return std::make_unique<EaseoutType>(startNum, targetNum, duration);
    }
    return nullptr;
}

// Single precision throughout, truncated toward zero.
int LinearType::ChangeText(float time) const {
    // Distance 100, halfway through: 0.5 * 100 gives 50.
    return static_cast<int>(Progress(time) * static_cast<float>(Distance()));
}

int EaseinType::ChangeText(float time) const {
    const float p = Progress(time);
    // Squared progress starts slowly: halfway through a distance of 100 this gives 25.
    return static_cast<int>(p * (p * static_cast<float>(Distance())));
}

// The sine and the product in double precision.
int EaseoutType::ChangeText(float time) const {
    const double p = Progress(time);
    // The quarter sine starts fast: halfway through a distance of 100, 70.7 becomes 70, and for
    // -100 it becomes -70.
    return static_cast<int>(std::sin(p * kHalfPi) * static_cast<double>(Distance()));
}

}  // namespace game
