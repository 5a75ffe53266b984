#pragma once
// The game's one random stream. Seedable, so headless fights repeat exactly.
// Ranges follow the engine rule: an int range excludes its maximum, a float
// range includes it.

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(std::uint64_t seed);
    // min <= result < max; returns min when max <= min.
    static int range(int min, int max);
    // min <= result <= max.
    static float range(float min, float max);
    // 0 <= result <= 1.
    static float value();

private:
    static std::uint64_t next();
};

}  // namespace engine
