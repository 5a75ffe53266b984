/*
 * Maps an Account to its row in the accounts table and back. One column table, kColumns, drives
 * the CREATE, SELECT, INSERT and UPDATE texts as well as the binding and reading of values, so
 * names and positions stay in step. The identity columns id and key_hash are handled by hand,
 * ahead of the listed ones. Each query text is built on first use and then kept for the life of
 * the program.
 */
#include "server/Account.h"

#include <array>

namespace game {
namespace {

// Ties an SQL column name to the Account member it stores, so one loop can read or write every
// number in the row.
struct Column {
    const char* name;
    std::int64_t Account::*member;
};

// Every stored number of the row, in column order after id and key_hash.
constexpr std::array kColumns{
    Column{"created_ms", &Account::createdMs},
    Column{"gold", &Account::gold},
    Column{"diamond", &Account::diamond},
    Column{"energy", &Account::energy},
    Column{"energy_timer", &Account::energyTimer},
    Column{"lv", &Account::lv},
    Column{"exp", &Account::exp},
    Column{"chapter", &Account::chapter},
    Column{"resurrection", &Account::resurrection},
    Column{"gene", &Account::gene},
    Column{"talent_general", &Account::talentGeneral},
    Column{"talent_core", &Account::talentCore},
    Column{"white_key", &Account::whiteKey},
    Column{"black_key", &Account::blackKey},
    Column{"exp_bottle", &Account::expBottle},
    Column{"drawing2", &Account::drawing2},
    Column{"drawing3", &Account::drawing3},
    Column{"drawing4", &Account::drawing4},
    Column{"drawing5", &Account::drawing5},
    Column{"drawing6", &Account::drawing6},
    Column{"white_guarantee", &Account::whiteGuarantee},
    Column{"black_guarantee", &Account::blackGuarantee},
    Column{"free_white_at", &Account::freeWhiteAt},
    Column{"free_black_at", &Account::freeBlackAt},
    Column{"patrol_time", &Account::patrolTime},
    Column{"sign_in_num", &Account::signInNum},
    Column{"cumulative_num", &Account::cumulativeNum},
    Column{"last_sign_in_day", &Account::lastSignInDay},
    Column{"fund2", &Account::fund2},
    Column{"fund3", &Account::fund3},
    Column{"challenge_attempts", &Account::challengeAttempts},
    Column{"energy_ads_left", &Account::energyAdsLeft},
    Column{"energy_gems_left", &Account::energyGemsLeft},
    Column{"quick_free", &Account::quickFree},
    Column{"quick_ads", &Account::quickAds},
    Column{"quick_energy", &Account::quickEnergy},
    Column{"daily_active", &Account::dailyActive},
    Column{"weekly_active", &Account::weeklyActive},
    Column{"day_index", &Account::dayIndex},
    Column{"week_index", &Account::weekIndex},
    Column{"battle_type", &Account::battleType},
    Column{"battle_level", &Account::battleLevel},
};

// Each name is preceded by a comma, so the list can follow a first column directly: "key_hash"
// becomes "key_hash, created_ms, gold" and so on.
std::string columnList() {
    std::string list;
    for (const Column& c : kColumns) {
        list += ", ";
        list += c.name;
    }
    return list;
}

// The result columns are id at 0, key_hash at 1 and the listed ones from 2; load() relies on this
// order.
const std::string& selectSql() {
    static const std::string sql = "SELECT id, key_hash" + columnList() + " FROM accounts WHERE id = ?1";
    return sql;
}

const std::string& insertSql() {
    static const std::string sql = [] {
        std::string values = "?1";
        // ?1 is the key hash, so list index 0 (created_ms) takes ?2 and index 1 (gold) takes ?3.
        for (std::size_t i = 0; i < kColumns.size(); ++i) values += ", ?" + std::to_string(i + 2);
        return "INSERT INTO accounts (key_hash" + columnList() + ") VALUES (" + values + ")";
    }();
    return sql;
}

// Here ?1 is the row id. key_hash is not among the assignments, so saving cannot change it.
const std::string& updateSql() {
    static const std::string sql = [] {
        std::string sets;
        for (std::size_t i = 0; i < kColumns.size(); ++i) {
            if (i) sets += ", ";
            sets += std::string(kColumns[i].name) + " = ?" + std::to_string(i + 2);
        }
        return "UPDATE accounts SET " + sets + " WHERE id = ?1";
    }();
    return sql;
}

// Starting at 2 suits both the INSERT and the UPDATE, since each keeps ?1 for a value its caller
// binds.
void bindColumns(Statement& st, const Account& account) {
    int index = 2;
    for (const Column& c : kColumns) st.bind(index++, account.*(c.member));
}

}  // namespace

// The pointer leads into this account, so writing through it changes the count held. Callers must
// check for null when the slot may lie outside 2 to 6.
std::int64_t* Account::drawings(int slot) {
    switch (slot) {
        case 2:
            return &drawing2;
        case 3:
            return &drawing3;
        case 4:
            return &drawing4;
        case 5:
            return &drawing5;
        case 6:
            return &drawing6;
        default:
            return nullptr;
    }
}

std::int64_t Account::drawingsOf(int slot) const {
    // The cast just lets the const version share the switch above; the count is read and not
    // written.
    const std::int64_t* held = const_cast<Account*>(this)->drawings(slot);
    return held ? *held : 0;
}

// The listed columns are NOT NULL and have no default, so an insert must supply them all. An
// existing table is left as it is, so extending kColumns does not add a column to it.
std::string AccountStore::createTableSql() {
    std::string sql =
        "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, key_hash TEXT NOT NULL "
        "UNIQUE";
    for (const Column& c : kColumns) sql += std::string(", ") + c.name + " INTEGER NOT NULL";
    return sql + ");";
}

std::optional<Account> AccountStore::load(Database& db, std::int64_t id) {
    Statement& st = db.prepare(selectSql());
    st.bind(1, id);
    if (!st.step()) return std::nullopt;
    Account account;
    account.id = st.integer(0);
    account.keyHash = st.text(1);
    int column = 2;
    for (const Column& c : kColumns) account.*(c.member) = st.integer(column++);
    // Reset comes after the last column is read, because an SQLite row is readable only until its
    // statement is stepped or reset.
    st.reset();
    return account;
}

// key_hash is UNIQUE, so at most one row can match and a single step is enough.
std::optional<std::int64_t> AccountStore::findByKeyHash(Database& db, std::string_view keyHash) {
    Statement& st = db.prepare("SELECT id FROM accounts WHERE key_hash = ?1");
    st.bind(1, keyHash);
    if (!st.step()) return std::nullopt;
    const std::int64_t id = st.integer(0);
    st.reset();
    return id;
}

Account AccountStore::insert(Database& db, Account account) {
    Statement& st = db.prepare(insertSql());
    st.bind(1, account.keyHash);
    bindColumns(st, account);
    st.run();
    // The new id must be fetched before anything else is inserted on this connection. Any id the
    // caller had set is ignored.
    account.id = db.lastInsertId();
    return account;
}

void AccountStore::save(Database& db, const Account& account) {
    Statement& st = db.prepare(updateSql());
    st.bind(1, account.id);
    bindColumns(st, account);
    st.run();
}

}  // namespace game
