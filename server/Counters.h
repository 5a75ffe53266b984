#pragma once
// What an account has done, counted per activity: over its whole life
// (achievements), this local day (daily tasks) and this local week (weekly).

#include "server/Database.h"
#include "server/TargetType.h"

#include <cstdint>

namespace game {

enum class CountPeriod : int { Lifetime = 0, Day = 1, Week = 2 };

class Counters {
public:
    Counters(Database& db, std::int64_t accountId) : db_(db), accountId_(accountId) {}

    // Adds to the counter of every period.
    void add(Activity activity, std::int64_t amount);
    std::int64_t value(CountPeriod period, Activity activity) const;
    void clear(CountPeriod period);

private:
    Database& db_;
    std::int64_t accountId_;
};

}  // namespace game
