#pragma once
// The server's notion of now. Days turn at local midnight and weeks on Monday
// 00:00, in the time zone the client counts its countdowns in; tests inject a
// manual clock with a fixed zone to step over those boundaries.

#include <atomic>
#include <cstdint>

namespace game {

class Clock {
public:
    virtual ~Clock() = default;
    // Unix epoch milliseconds (UTC).
    virtual std::int64_t nowMs() const = 0;
    // Offset of local time from UTC at the given moment, in milliseconds.
    virtual std::int64_t utcOffsetMs(std::int64_t epochMs) const = 0;

    // Whole local days since 1970-01-01; changes at local midnight.
    std::int64_t dayIndex(std::int64_t epochMs) const;
    // Whole local weeks counted from a Monday; changes on Monday 00:00.
    std::int64_t weekIndex(std::int64_t epochMs) const;
    std::int64_t today() const { return dayIndex(nowMs()); }
    std::int64_t thisWeek() const { return weekIndex(nowMs()); }
};

// The machine's clock and time zone.
class SystemClock final : public Clock {
public:
    std::int64_t nowMs() const override;
    std::int64_t utcOffsetMs(std::int64_t epochMs) const override;
};

// A clock that only moves when told; thread-safe so tests may step it while
// the server answers on its own threads.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startMs, std::int64_t utcOffsetMs = 0)
        : now_(startMs), offset_(utcOffsetMs) {}

    std::int64_t nowMs() const override { return now_.load(); }
    std::int64_t utcOffsetMs(std::int64_t) const override { return offset_; }

    void set(std::int64_t epochMs) { now_.store(epochMs); }
    void advance(std::int64_t ms) { now_.fetch_add(ms); }

private:
    std::atomic<std::int64_t> now_;
    std::int64_t offset_;
};

}  // namespace game
