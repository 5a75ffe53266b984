/*
 * Numbers days and weeks by shifting epoch time with the clock's local offset and dividing with
 * rounding down.
 */
#include "server/Clock.h"

#include <chrono>
#include <ctime>

namespace game {
namespace {

constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;
constexpr std::int64_t kDaysPerWeek = 7;
// 1970-01-01 was a Thursday: three days after the Monday that starts week 0.
constexpr std::int64_t kDaysFromMondayToEpoch = 3;

// C++ division truncates toward zero, so -1 / 7 would be 0; the correction makes it -1 and keeps
// times before the epoch out of period 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

std::int64_t Clock::dayIndex(std::int64_t epochMs) const {
    return floorDiv(epochMs + utcOffsetMs(epochMs), kMsPerDay);
}

std::int64_t Clock::weekIndex(std::int64_t epochMs) const {
    // Thursday 1970-01-01 is day 0, giving 3 / 7 = 0; the following Monday is day 4, giving 7 / 7
    // = 1.
    return floorDiv(dayIndex(epochMs) + kDaysFromMondayToEpoch, kDaysPerWeek);
}

std::int64_t SystemClock::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::utcOffsetMs(std::int64_t epochMs) const {
    const std::time_t seconds = static_cast<std::time_t>(epochMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

}  // namespace game
