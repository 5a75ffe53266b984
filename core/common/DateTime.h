#pragma once
// A calendar date and time as a count of 100-nanosecond ticks since
// 0001-01-01 00:00, with no time zone attached (the tables and the date
// helpers store it so).

#include <chrono>
#include <cstdint>

namespace game {

struct DateTime {
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // Ticks of 1970-01-01 00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    std::int64_t ticks = 0;

    static DateTime fromCivil(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                              int second = 0);
    std::chrono::year_month_day date() const;
    // Time of day.
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;

    constexpr bool operator==(const DateTime&) const = default;
};

}  // namespace game
