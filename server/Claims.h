#pragma once
// One-time things an account has done or taken, by kind and key: claimed tasks
// and boxes, finished tutorials, unlocked features, bought gift packs. A
// second claim of the same key is what the rules refuse.

#include "server/Database.h"

#include <cstdint>
#include <vector>

namespace game {

enum class ClaimKind : int {
    DailyTask = 1,   // key: task id
    WeeklyTask = 2,  // key: task id
    DailyBox = 3,    // key: activity box 1 to 5
    WeeklyBox = 4,   // key: activity box 1 to 5
    Guide = 5,       // key: position in the tutorial list
    System = 6,      // key: feature id
    Spree = 7,       // key: gift-pack product id
    FundTier1 = 8,   // key: fund row id (tiers 2 and 3 follow)
    FundTier2 = 9,
    FundTier3 = 10,
    CumulativeBox = 11,  // key: the box's day count
};

class Claims {
public:
    Claims(Database& db, std::int64_t accountId) : db_(db), accountId_(accountId) {}

    bool has(ClaimKind kind, std::int64_t key) const;
    // Records the claim; false when it was already there.
    bool add(ClaimKind kind, std::int64_t key);
    void clear(ClaimKind kind);
    // Every key of a kind, ascending.
    std::vector<std::int64_t> keys(ClaimKind kind) const;

private:
    Database& db_;
    std::int64_t accountId_;
};

}  // namespace game
