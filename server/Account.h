#pragma once
// One account's row: identity, wallet, progress and the per-day counters. A
// request loads it once, its rules change it in memory, and it is written back
// in the request's transaction.

#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace game {

// Number of gear slots (EquipType 2 to 6) with their own drawings.
inline constexpr int kFirstGearSlot = 2;
inline constexpr int kLastGearSlot = 6;

struct Account {
    std::int64_t id = 0;
    std::string keyHash;  // digest of the visitor key; the key itself is not kept
    std::int64_t createdMs = 0;

    std::int64_t gold = 0;
    std::int64_t diamond = 0;
    std::int64_t energy = 0;
    std::int64_t energyTimer = 0;  // start of the running recovery period, 0 when full
    std::int64_t lv = 1;
    std::int64_t exp = 0;
    std::int64_t chapter = 1;  // highest chapter open
    std::int64_t resurrection = 0;
    std::int64_t gene = 0;
    std::int64_t talentGeneral = 0;
    std::int64_t talentCore = 0;
    std::int64_t whiteKey = 0;
    std::int64_t blackKey = 0;
    std::int64_t expBottle = 0;
    std::int64_t drawing2 = 0, drawing3 = 0, drawing4 = 0, drawing5 = 0, drawing6 = 0;
    std::int64_t whiteGuarantee = 0;
    std::int64_t blackGuarantee = 0;
    std::int64_t freeWhiteAt = 0;  // when crate 1's next free draw opens
    std::int64_t freeBlackAt = 0;  // the same for the other crates
    std::int64_t patrolTime = 0;
    std::int64_t signInNum = 0;
    std::int64_t cumulativeNum = 0;
    std::int64_t lastSignInDay = -1;
    std::int64_t fund2 = 0;  // growth-fund tiers bought
    std::int64_t fund3 = 0;
    std::int64_t challengeAttempts = 0;
    std::int64_t energyAdsLeft = 0;
    std::int64_t energyGemsLeft = 0;
    std::int64_t quickFree = 0;
    std::int64_t quickAds = 0;
    std::int64_t quickEnergy = 0;
    std::int64_t dailyActive = 0;
    std::int64_t weeklyActive = 0;
    std::int64_t dayIndex = -1;   // the local day of the last daily refresh
    std::int64_t weekIndex = -1;  // the local week of the last weekly refresh
    std::int64_t battleType = 0;  // the level started and not yet cleared
    std::int64_t battleLevel = 0;

    // Drawings held for a gear slot (2 to 6); nothing for other slots.
    std::int64_t* drawings(int slot);
    std::int64_t drawingsOf(int slot) const;
};

// The accounts table: its definition and its rows.
class AccountStore {
public:
    // CREATE TABLE text, built from the same column list as the queries.
    static std::string createTableSql();

    static std::optional<Account> load(Database& db, std::int64_t id);
    static std::optional<std::int64_t> findByKeyHash(Database& db, std::string_view keyHash);
    // Inserts the account (its id is assigned) and returns it with the id set.
    static Account insert(Database& db, Account account);
    static void save(Database& db, const Account& account);
};

}  // namespace game
