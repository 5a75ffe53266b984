#pragma once
// One request's view of one account: the account row loaded at the start,
// the tables, the clock's "now", and the stores of the account's other state.
// Everything it touches runs inside the request's transaction.

#include "server/Account.h"
#include "server/Achievements.h"
#include "server/Claims.h"
#include "server/Clock.h"
#include "server/Counters.h"
#include "server/Database.h"
#include "server/Inventory.h"
#include "server/LevelRecords.h"
#include "server/Mailbox.h"
#include "server/ServerTables.h"
#include "server/StoreSlots.h"
#include "server/TargetType.h"

#include <cstdint>
#include <random>

namespace game {

// What every request shares; owned by the server.
struct ServerContext {
    Database& db;
    const ServerTables& tables;
    const Clock& clock;
    std::mt19937_64& random;
};

class Session {
public:
    Session(ServerContext& context, Account account);

    Database& db() { return context_.db; }
    const ServerTables& tables() const { return context_.tables; }
    const Clock& clock() const { return context_.clock; }
    std::int64_t now() const { return now_; }
    std::int64_t today() const { return context_.clock.dayIndex(now_); }

    Account& account() { return account_; }
    const Account& account() const { return account_; }

    Inventory inventory() { return {db(), account_.id}; }
    LevelRecords levels() { return {db(), account_.id}; }
    Claims claims() { return {db(), account_.id}; }
    Counters counters() { return {db(), account_.id}; }
    StoreSlots store() { return {db(), account_.id}; }
    Achievements achievements() { return {db(), account_.id}; }
    Mailbox mailbox() { return {db(), account_.id}; }

    // min <= result < max; min when the range is empty.
    int random(int min, int max);
    void count(Activity activity, std::int64_t amount);

    // The patrol tier (1 to 3) from the boxes of the highest open chapter.
    int patrolTier();
    // The patrol rates of the highest open chapter at its tier.
    const AwardRow* patrolRates();

    void save();

private:
    ServerContext& context_;
    Account account_;
    std::int64_t now_;
};

// Adds without leaving the range a 32-bit reply field can carry.
void addCapped(std::int64_t& value, std::int64_t change);

}  // namespace game
