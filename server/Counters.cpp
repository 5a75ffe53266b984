/*
 * Keeps a row per account, period and activity, made on first use, so a period restarts by
 * deleting its rows.
 */
#include "server/Counters.h"

namespace game {

// The column keeps its old name; it holds the activity key.
void Counters::add(Activity activity, std::int64_t amount) {
    // These are three separate writes, so they succeed or fail together only inside a caller's
    // transaction. Adding 5 to a day count of 7 leaves 12.
    for (const CountPeriod period : {CountPeriod::Lifetime, CountPeriod::Day, CountPeriod::Week}) {
        db_.prepare(
               "INSERT INTO counters (account_id, period, target_type, value) VALUES (?1, ?2, ?3, ?4) "
               "ON CONFLICT (account_id, period, target_type) DO UPDATE SET value = value + excluded.value")
            .with(accountId_, static_cast<int>(period), static_cast<int>(activity), amount)
            .run();
    }
}

std::int64_t Counters::value(CountPeriod period, Activity activity) const {
    Statement& st =
        db_.prepare("SELECT value FROM counters WHERE account_id = ?1 AND period = ?2 AND target_type = ?3");
    st.with(accountId_, static_cast<int>(period), static_cast<int>(activity));
    // A missing row reads as 0, which covers an activity never counted and a period just cleared.
    const std::int64_t value = st.step() ? st.integer(0) : 0;
    st.reset();
    return value;
}

void Counters::clear(CountPeriod period) {
    db_.prepare("DELETE FROM counters WHERE account_id = ?1 AND period = ?2")
        .with(accountId_, static_cast<int>(period))
        .run();
}

}  // namespace game
