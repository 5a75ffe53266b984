#pragma once
// A bounded mixed load against a running server: accounts log in, then
// threads post purchases, battles, claims and reads for a set time or count.
// Each account belongs to one thread, which keeps its wallet the way the
// client does (rewards added, prices taken locally); at the end every stored
// wallet must equal that ledger.

#include "server/ServerTables.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace game {

struct LoadSettings {
    int port = 0;
    int accounts = 50;
    int threads = 8;
    std::chrono::milliseconds duration{20'000};
    std::int64_t maxRequests = 0;  // 0: no limit besides the time
    std::uint64_t seed = 1;
};

struct LoadResult {
    std::int64_t requests = 0;
    std::int64_t refused = 0;   // rule refusals (a daily limit reached, energy short, ...)
    std::int64_t failures = 0;  // no answer, or a server error
    double seconds = 0;
    double requestsPerSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    int walletMismatches = 0;   // accounts whose stored wallet differs from the ledger
    std::string firstMismatch;  // what differed, for the report
};

// The server must run with these tables and a clock that does not move
// (energy recovery would otherwise change wallets behind the ledger's back).
LoadResult runLoad(const LoadSettings& settings, const ServerTables& tables);

}  // namespace game
