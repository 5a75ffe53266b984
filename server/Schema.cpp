/*
 * Brings a database file to the table layout this server works with, or refuses to touch it. The
 * stored version is read first and checked before anything is written. The tables and the version
 * number are then written in one transaction, so a file does not carry the number without the
 * tables. Applying it again to a current file leaves existing tables and rows as they are.
 */
#include "server/Schema.h"

#include "server/Account.h"

#include <string>

namespace game {
namespace {

// Everything but the accounts table, whose columns come from Account.
constexpr const char* kTables = R"sql(
CREATE TABLE IF NOT EXISTS inventory (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    item_id TEXT NOT NULL,
    type INTEGER NOT NULL,
    subtype INTEGER NOT NULL,
    quality INTEGER NOT NULL,
    lv INTEGER NOT NULL,
    status INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS inventory_by_account ON inventory(account_id, id);
CREATE TABLE IF NOT EXISTS levels (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    kind INTEGER NOT NULL,
    level INTEGER NOT NULL,
    game_result INTEGER NOT NULL,
    survival_time INTEGER NOT NULL,
    box TEXT NOT NULL,
    PRIMARY KEY (account_id, kind, level)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS claims (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    kind INTEGER NOT NULL,
    key INTEGER NOT NULL,
    PRIMARY KEY (account_id, kind, key)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS counters (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    period INTEGER NOT NULL,
    target_type INTEGER NOT NULL,
    value INTEGER NOT NULL,
    PRIMARY KEY (account_id, period, target_type)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS store_slots (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    kind INTEGER NOT NULL,
    slot INTEGER NOT NULL,
    product_id INTEGER NOT NULL,
    totally_free INTEGER NOT NULL,
    watch_ads INTEGER NOT NULL,
    currency_pay INTEGER NOT NULL,
    PRIMARY KEY (account_id, kind, slot)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS achievements (
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    position INTEGER NOT NULL,
    task_id INTEGER NOT NULL,
    claimed INTEGER NOT NULL,
    PRIMARY KEY (account_id, position)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS mail (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    row_id INTEGER NOT NULL,
    send_time TEXT NOT NULL,
    award_type INTEGER NOT NULL,
    amount INTEGER NOT NULL,
    status INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS mail_by_account ON mail(account_id, id);
)sql";

int fileVersion(Database& db) {
    // SQLite keeps user_version in the file's header and reports 0 where it was never set, so 0
    // stands for a new file.
    Statement& st = db.prepare("PRAGMA user_version");
    const int version = st.step() ? st.int32(0) : 0;
    // The value is copied out before the reset, which ends the read ahead of the transaction in
    // apply.
    st.reset();
    return version;
}

}  // namespace

void Schema::apply(Database& db) {
    const int version = fileVersion(db);
    // With kVersion at 1, files holding 0 or 1 go on and one holding 2 throws.
    if (version != 0 && version != kVersion) {
        throw DatabaseError("the database was made by another server version (" + std::to_string(version) +
                            ")");
    }
    Transaction tx(db);
    db.runScript(AccountStore::createTableSql());
    // IF NOT EXISTS skips a table that is already there, even if its columns differ. A changed
    // column therefore does not reach existing files by editing the script alone.
    db.runScript(kTables);
    db.runScript("PRAGMA user_version = " + std::to_string(kVersion));
    tx.commit();
}

}  // namespace game
