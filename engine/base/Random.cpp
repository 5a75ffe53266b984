/*
 * Produces the game's random numbers from one shared generator state, which seed() replaces and
 * each draw advances. Integer and float results both come from next(), so an extra draw anywhere
 * shifts all results after it.
 */
#include "engine/base/Random.h"

namespace engine {
namespace {

// xoshiro256** state, seeded through splitmix64.
struct Stream {
    std::uint64_t s[4];
};

// Advances the caller's x as well as returning a mixed value, which is how repeated calls with one
// seed fill different words.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Stream makeStream(std::uint64_t seed) {
    Stream st{};
    for (auto& word : st.s) word = splitmix(seed);
    return st;
}

Stream& stream() {
    // The fixed starting seed makes runs that never call seed() repeat as well.
    static Stream st = makeStream(0x5EEDull);
    return st;
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::seed(std::uint64_t seed) { stream() = makeStream(seed); }

std::uint64_t Random::next() {
    std::uint64_t* s = stream().s;
    // The result is taken from the state before it is stepped. The updates below feed each other,
    // so their order is part of the algorithm.
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widening before the subtraction avoids int overflow: from -2000000000 to 2000000000 the span
    // is 4000000000.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the distribution even for spans that do not divide 2^64.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    // The limit is a multiple of span, so each remainder is equally likely. For a span of 10 only
    // the top few values of the 64-bit range are drawn again.
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over [0, 2^24], so 1 is reachable as the range is inclusive.
    const std::uint64_t bits = next() >> 39;  // 25 bits
    const std::uint64_t v = bits % ((1u << 24) + 1);
    // A float holds every integer up to 2^24 exactly, so the largest v, 16777216, divides to
    // exactly 1.
    return static_cast<float>(v) / static_cast<float>(1u << 24);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
