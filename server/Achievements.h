#pragma once
// An account's achievement list: one entry per chain at a fixed position, each
// showing the chain's current achievement and whether it has been claimed.

#include "server/Database.h"

#include <cstdint>
#include <vector>

namespace game {

struct AchievementEntry {
    int position = 0;
    int taskId = 0;
    bool claimed = false;
};

class Achievements {
public:
    Achievements(Database& db, std::int64_t accountId) : db_(db), accountId_(accountId) {}

    std::vector<AchievementEntry> all() const;
    void put(const AchievementEntry& entry);

private:
    Database& db_;
    std::int64_t accountId_;
};

}  // namespace game
