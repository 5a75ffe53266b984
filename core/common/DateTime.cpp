/*
 * Converts between calendar fields and ticks, going through whole days from the Unix epoch for
 * dates and through the remainder of the day for times.
 */
#include "core/common/DateTime.h"

namespace game {
namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // Integer division truncates towards zero, so one is taken off an inexact negative quotient:
    // -1 / 7 gives 0, then -1. b must not be zero.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::int64_t ticksOfDay(std::int64_t ticks) {
    return ticks - floorDiv(ticks, DateTime::kTicksPerDay) * DateTime::kTicksPerDay;
}

}  // namespace

DateTime DateTime::fromCivil(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    // A day past the end of a valid month runs on into the next: 30 February 2023 becomes 2 March.
    const sys_days days{
        year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}}};
    const std::int64_t fromEpoch = days.time_since_epoch().count();
    const std::int64_t seconds = static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
    return {kUnixEpochTicks + fromEpoch * kTicksPerDay + seconds * kTicksPerSecond};
}

std::chrono::year_month_day DateTime::date() const {
    using namespace std::chrono;
    // Rounding down keeps a time before 1970 on its own day.
    const std::int64_t days = floorDiv(ticks - kUnixEpochTicks, kTicksPerDay);
    return year_month_day{sys_days{std::chrono::days{days}}};
}

int DateTime::hour() const {
    return static_cast<int>(ticksOfDay(ticks) / (3600 * kTicksPerSecond));
}
int DateTime::minute() const {
    return static_cast<int>(ticksOfDay(ticks) / (60 * kTicksPerSecond) % 60);
}
int DateTime::second() const {
    return static_cast<int>(ticksOfDay(ticks) / kTicksPerSecond % 60);
}
int DateTime::millisecond() const {
    return static_cast<int>(ticksOfDay(ticks) / kTicksPerMillisecond % 1000);
}

}  // namespace game
