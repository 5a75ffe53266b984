/*
 * Stores a claim as a row keyed by account, kind and key, so the row's presence is the whole state
 * and clearing a kind makes its keys claimable again.
 */
#include "server/Claims.h"

namespace game {

bool Claims::has(ClaimKind kind, std::int64_t key) const {
    Statement& st = db_.prepare("SELECT 1 FROM claims WHERE account_id = ?1 AND kind = ?2 AND key = ?3");
    st.with(accountId_, static_cast<int>(kind), key);
    const bool found = st.step();
    // The read stops at the first row, so the reset ends it instead of leaving the cached
    // statement active.
    st.reset();
    return found;
}

bool Claims::add(ClaimKind kind, std::int64_t key) {
    db_.prepare("INSERT OR IGNORE INTO claims (account_id, kind, key) VALUES (?1, ?2, ?3)")
        .with(accountId_, static_cast<int>(kind), key)
        .run();
    // An ignored duplicate changes no row, giving false.
    return db_.changes() > 0;
}

void Claims::clear(ClaimKind kind) {
    db_.prepare("DELETE FROM claims WHERE account_id = ?1 AND kind = ?2")
        .with(accountId_, static_cast<int>(kind))
        .run();
}

std::vector<std::int64_t> Claims::keys(ClaimKind kind) const {
    Statement& st = db_.prepare("SELECT key FROM claims WHERE account_id = ?1 AND kind = ?2 ORDER BY key");
    st.with(accountId_, static_cast<int>(kind));
    std::vector<std::int64_t> keys;
    while (st.step()) keys.push_back(st.integer(0));
    return keys;
}

}  // namespace game
