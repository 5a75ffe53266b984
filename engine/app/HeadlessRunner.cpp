#include "engine/app/HeadlessRunner.h"

#include <cmath>

namespace engine {

void HeadlessRunner::step() {
    loop_.runFrame(kStep);
}

void HeadlessRunner::advance(float seconds) {
    // The tolerance keeps 0.35 s at 21 frames despite float rounding.
    constexpr double kTolerance = 1e-4;
    const double frames = std::ceil(static_cast<double>(seconds) / kStep - kTolerance);
    for (int i = 0; i < static_cast<int>(frames); ++i) step();
}

}  // namespace engine
