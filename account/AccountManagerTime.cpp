/*
 * Turns millisecond timestamps into whole seconds, seconds into short countdown texts, and a
 * waiting time into a diamond price. The texts show just the two largest units that apply, in a
 * lettered or a colon form. The price follows straight segments whose result passes through Round,
 * which works on the first decimal digit.
 */
#include <cmath>

#include "account/AccountManager.h"

namespace game {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;
constexpr int kHoursPerDay = 24;

// "{0:D2}": at least two digits, a minus sign in front when negative.
std::string TwoDigits(int value) {
    // Widened before the sign is dropped, because the smallest int has no positive counterpart in
    // int.
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    return (value < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

std::string Pair(int first, int second) {
    return TwoDigits(first) + ":" + TwoDigits(second);
}

}  // namespace

// Milliseconds, the unit GetResidueTime expects for both of its arguments.
std::int64_t AccountManager::GetNowTime() const {
    return services_.nowMillis();
}

// Drops the fraction toward zero: 1000 to 3999 gives 2. The result is negative when the end lies
// before the start.
int AccountManager::GetResidueTime(std::int64_t starttime, std::int64_t endtime) {
    return static_cast<int>(static_cast<double>(endtime - starttime) / 1000.0);
}

// Example: 90061 seconds give d = 1, h = 25, hoursInDay = 1, so "1 D 1 H" or "01:01"; 125 seconds
// give "2 M 5 S" or "02:05". A time of -5 gives no text.
std::optional<std::string> AccountManager::ToTimeFormat(float time, bool isHaveE) {
    const int t = static_cast<int>(time);
    const int d = t / kSecondsPerDay;
    const int h = t / kSecondsPerHour;
    const int r = t % kSecondsPerHour;
    const int m = r / kSecondsPerMinute;
    const int s = r % kSecondsPerMinute;
    const int hoursInDay = h - kHoursPerDay * d;
    if (isHaveE) {
        if (t >= kSecondsPerDay) return std::to_string(d) + " D " + std::to_string(hoursInDay) + " H";
        if (t >= kSecondsPerHour) return std::to_string(h) + " H " + std::to_string(m) + " M";
        if (r >= kSecondsPerMinute) return std::to_string(m) + " M " + std::to_string(s) + " S";
        if (s < 0) return std::nullopt;
        return std::to_string(s) + " S";
    }
    if (t >= kSecondsPerDay) return Pair(d, hoursInDay);
    if (t >= kSecondsPerHour) return Pair(h, m);
    if (r >= kSecondsPerMinute) return Pair(m, s);
    if (s < 0) return std::nullopt;
    return Pair(m, s);
}

int AccountManager::TimeToDiamond(float time) {
    // Piecewise linear through 1 gem at a minute, 20 at an hour, 260 at a day
    // and 1000 at a week, the last slope continuing beyond.
    if (time <= 0.0f) return 0;
    if (time <= 60.0f) return 1;
    // Half an hour, 1800 seconds, gives 1 + 1740 * 0.0053672316, about 10.34, and so 10.
    if (time <= 3600.0f) return Round(1.0f + (time - 60.0f) * 0.0053672316f);
    if (time <= 86400.0f) return Round(20.0f + (time - 3600.0f) * 0.0028985508f);
    return Round(260.0f + (time - 86400.0f) * 0.0014274692f);
}

int AccountManager::Round(float input) {
    // Converting NaN or an infinity to int is undefined, so both end here as 0.
    if (!std::isfinite(input)) return 0;
    const float f = std::fabs(std::fmod(input * 10.0f, 10.0f));
    const int truncated = static_cast<int>(input);
    if (static_cast<int>(f) < 5) return truncated;
    return truncated + (input > 0.0f ? 1 : (input < 0.0f ? -1 : 0));
}

}  // namespace game
