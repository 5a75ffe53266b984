/*
 * Maps one account's list onto rows keyed by account and position; an account with no rows reads
 * as an empty list.
 */
#include "server/Achievements.h"

namespace game {

std::vector<AchievementEntry> Achievements::all() const {
    Statement& st = db_.prepare(
        "SELECT position, task_id, claimed FROM achievements WHERE account_id = ?1 ORDER BY position");
    st.bind(1, accountId_);
    std::vector<AchievementEntry> entries;
    while (st.step()) entries.push_back({st.int32(0), st.int32(1), st.integer(2) != 0});
    return entries;
}

// A second write at the same position overwrites the row, so moving a chain on replaces its task
// and claimed flag together.
void Achievements::put(const AchievementEntry& entry) {
    db_.prepare(
           "INSERT INTO achievements (account_id, position, task_id, claimed) VALUES (?1, ?2, ?3, ?4) "
           "ON CONFLICT (account_id, position) DO UPDATE SET task_id = excluded.task_id, claimed = "
           "excluded.claimed")
        .with(accountId_, entry.position, entry.taskId, entry.claimed ? 1 : 0)
        .run();
}

}  // namespace game
