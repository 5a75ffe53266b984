/*
 * Puts a server on this machine under a random mix of requests and checks that no account's wallet
 * drifts. runLoad first logs every account in to fill its Ledger, then starts threads that each
 * have their own connection, tally and share of the accounts. Accepted replies are booked in the
 * ledgers as a client would book them. After the threads are joined the tallies are merged, and a
 * second login compares each stored wallet with its ledger.
 */
#include "server/load/LoadRunner.h"

#include "server/RuleConstants.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace game {
namespace {

using Clock = std::chrono::steady_clock;
// The steps use just these IDs, so runLoad can look up one price for each before the start.
constexpr int kChapter = 1;
constexpr int kGemPack = 1;
constexpr int kGoldPack = 2;
constexpr int kSurvival = 120;
constexpr int kKills = 10;

// One account's wallet as the client keeps it.
struct Ledger {
    // Starts from the balances of the first login and then changes only on accepted replies.
    std::string uid;
    std::int64_t gold = 0;
    std::int64_t gems = 0;
    std::int64_t energy = 0;
};

// answered tells a usable reply from a lost or broken one. The code starts at -1 so that an
// unanswered request cannot pass for success, which is 0.
struct Answer {
    bool answered = false;
    int code = -1;
    nlohmann::json body;
};

class Poster {
public:
    explicit Poster(int port) : client_("127.0.0.1", port) {
        // Without keep-alive each request would open a new connection and the latency would
        // include that.
        client_.set_keep_alive(true);
        // Keeps small requests from being held back to be merged with later ones.
        client_.set_tcp_nodelay(true);
    }

    Answer post(const std::string& path, const httplib::Params& fields, const std::string& uid,
                std::vector<double>& latencies) {
        httplib::Headers headers;
        // The login is sent without a uid, since the account's ID is known only from its reply.
        if (!uid.empty()) headers.emplace("uid", uid);
        const auto start = Clock::now();
        const httplib::Result result = client_.Post(path, headers, fields);
        // Taken before the result is looked at, so failed requests count in the latencies and in
        // the request total. Parsing the reply is not included.
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        Answer answer;
        // Lower statuses go on to be parsed and are judged by the code in the reply's header.
        if (!result || result->status >= 500) return answer;
        // The last argument turns exceptions off, so a body that is not JSON gives a discarded
        // value instead of ending the thread.
        const nlohmann::json reply = nlohmann::json::parse(result->body, nullptr, false);
        if (reply.is_discarded()) return answer;
        answer.answered = true;
        answer.code = reply["header"]["code"];
        answer.body = reply["body"];
        return answer;
    }

private:
    httplib::Client client_;
};

// Taken from the server's tables, because the ledger books costs that it does not read from the
// replies. The threads only read it.
struct Prices {
    int goldPackCost = 0;
    int energyCost = 0;
    int energyPerGemBuy = 0;
    int energyGemPrice = 0;
};

// One per thread, so counting needs no lock.
struct ThreadTally {
    std::vector<double> latencies;
    std::int64_t refused = 0;
    std::int64_t failures = 0;
};

// A refusal, such as for too few gems, is a normal outcome of a random mix and is kept apart from
// failures.
void count(const Answer& answer, ThreadTally& tally) {
    if (!answer.answered) {
        ++tally.failures;
    } else if (answer.code != 0) {
        ++tally.refused;
    }
}

bool accepted(const Answer& answer) {
    return answer.answered && answer.code == 0;
}

// One step of the mix for one account; returns the requests it sent.
int step(Poster& poster, Ledger& ledger, int pick, const Prices& prices, ThreadTally& tally) {
    const auto send = [&](const std::string& path, const httplib::Params& fields) {
        Answer answer = poster.post(path, fields, ledger.uid, tally.latencies);
        count(answer, tally);
        return answer;
    };
    switch (pick) {
        case 0: {
            const Answer a =
                send("/game/purchaseDiamond", {{"id", std::to_string(kGemPack)}, {"payType", "5"}});
            if (accepted(a)) ledger.gems += a.body["reward"]["diamond"].get<int>();
            return 1;
        }
        case 1: {
            const Answer a =
                send("/game/purchaseGold", {{"id", std::to_string(kGoldPack)}, {"payType", "4"}});
            if (accepted(a)) {
                // The gain comes from the reply and the cost from the table: a pack that costs 20
                // and pays 1000 changes gold by +1000 and gems by -20.
                ledger.gold += a.body["reward"]["gold"].get<int>();
                ledger.gems -= prices.goldPackCost;
            }
            return 1;
        }
        case 2: {
            const Answer a = send("/game/purchaseEnergy", {{"payType", "4"}});
            if (accepted(a)) {
                // Both sides are booked from the configuration here; the reply matters only for
                // being accepted.
                ledger.energy += prices.energyPerGemBuy;
                ledger.gems -= prices.energyGemPrice;
            }
            return 1;
        }
        case 3: {
            const Answer started =
                send("/game/startGame", {{"gameType", "1"}, {"level", std::to_string(kChapter)}});
            // A refused start leaves nothing to clear, so the step ends after one request.
            if (!accepted(started)) return 1;
            // Booked as soon as the start is accepted, whatever becomes of the clearing.
            ledger.energy -= prices.energyCost;
            const Answer cleared = send("/game/levelClearing", {{"gameType", "1"},
                                                                {"level", std::to_string(kChapter)},
                                                                {"result", "1"},
                                                                {"survivalTime", std::to_string(kSurvival)},
                                                                {"killMonster", std::to_string(kKills)},
                                                                {"killBoss", "0"}});
            if (accepted(cleared)) ledger.gold += cleared.body["reward"]["gold"].get<int>();
            return 2;
        }
        case 4: {
            const Answer a = send("/game/receiveQuickPatrolAward", {{"quickType", "1"}});
            if (accepted(a)) ledger.gold += a.body["reward"]["gold"].get<int>();
            return 1;
        }
        case 5: {
            const Answer a = send("/game/recoverEnergy", {});
            // Checks the balance during the run; a difference counts as a failure, not a refusal.
            // The ledger books no energy gained by waiting, so the run expects none.
            if (accepted(a) && a.body["energy"].get<std::int64_t>() != ledger.energy) ++tally.failures;
            return 1;
        }
        case 6:
            send("/game/getStoreData", {});
            return 1;
        case 7:
            send("/game/getPatrolData", {});
            return 1;
        default:
            send("/game/getTaskData", {});
            return 1;
    }
}
// Must match the cases above, with default serving pick 8. A smaller number would leave the last
// steps out of the mix.
constexpr int kSteps = 9;

// The ID depends only on seed and index, as in load-7-3, so the login after the run reaches the
// same account. Login times are dropped to keep them out of the statistics.
Answer login(Poster& poster, const LoadSettings& settings, std::size_t account) {
    std::vector<double> ignored;
    const std::string openId = "load-" + std::to_string(settings.seed) + "-" + std::to_string(account);
    return poster.post("/user/visitorLogin", {{"openId", openId}}, "", ignored);
}

// Needs ascending values and rounds the position down: for 200 values and 0.99 it is 197.01, so
// index 197 is returned.
double percentile(std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

}  // namespace

LoadResult runLoad(const LoadSettings& settings, const ServerTables& tables) {
    // A missing row or setting leaves its price at 0, and the ledger then books no cost for it.
    Prices prices;
    if (const GoldPackRow* pack = tables.goldPack(kGoldPack)) prices.goldPackCost = pack->cost;
    if (const ChapterRow* chapter = tables.chapter(kChapter)) prices.energyCost = chapter->energyCost;
    prices.energyPerGemBuy = tables.configInt(kConfigEnergyPerGemBuy).value_or(0);
    prices.energyGemPrice = tables.configInt(kConfigEnergyGemPrice).value_or(0);

    LoadResult result;
    std::vector<Ledger> ledgers(static_cast<std::size_t>(settings.accounts));
    {
        Poster poster(settings.port);
        for (std::size_t i = 0; i < ledgers.size(); ++i) {
            const Answer first = login(poster, settings, i);
            if (!accepted(first)) {
                // Without starting balances there is nothing to compare with, so one failed login
                // ends the run.
                ++result.failures;
                return result;
            }
            ledgers[i].uid = std::to_string(first.body["user"]["id"].get<std::int64_t>());
            ledgers[i].gold = first.body["wallet"]["curGold"];
            ledgers[i].gems = first.body["wallet"]["curDiamond"];
            ledgers[i].energy = first.body["wallet"]["curEnergy"];
        }
    }

    std::atomic<std::int64_t> sent{0};
    std::vector<ThreadTally> tallies(static_cast<std::size_t>(settings.threads));
    const auto start = Clock::now();
    const auto deadline = start + settings.duration;
    std::vector<std::thread> threads;
    for (int t = 0; t < settings.threads; ++t) {
        // t is copied because the loop goes on changing it while the threads run; the rest is
        // shared by reference and outlives them through the join.
        threads.emplace_back([&, t] {
            Poster poster(settings.port);
            // Gives each thread its own sequence, repeatable for the same seed: seed 2 and thread
            // 3 start from 2003.
            std::mt19937 random(
                static_cast<std::uint32_t>(settings.seed * 1000 + static_cast<std::uint64_t>(t)));
            std::uniform_int_distribution<int> pick(0, kSteps - 1);
            ThreadTally& tally = tallies[static_cast<std::size_t>(t)];
            // This thread's accounts only, so each account's requests stay in order.
            std::vector<Ledger*> mine;
            // Deals the accounts out in turn: with 10 accounts and 4 threads, thread 1 gets 1, 5
            // and 9. A thread left without accounts ends at once.
            for (std::size_t i = static_cast<std::size_t>(t); i < ledgers.size();
                 i += static_cast<std::size_t>(settings.threads)) {
                mine.push_back(&ledgers[i]);
            }
            for (std::size_t turn = 0; !mine.empty(); ++turn) {
                if (Clock::now() >= deadline) break;
                // Checked before a step and added to after it, so the total can pass the limit: at
                // 99 of 100, four threads may each still send two requests and reach 107. A limit
                // of 0 means none.
                if (settings.maxRequests > 0 && sent.load() >= settings.maxRequests) break;
                Ledger& ledger = *mine[turn % mine.size()];
                sent += step(poster, ledger, pick(random), prices, tally);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<double> latencies;
    for (ThreadTally& tally : tallies) {
        latencies.insert(latencies.end(), tally.latencies.begin(), tally.latencies.end());
        result.refused += tally.refused;
        result.failures += tally.failures;
    }
    std::sort(latencies.begin(), latencies.end());
    // One latency was stored per request, so the size is the count, without the logins.
    result.requests = static_cast<std::int64_t>(latencies.size());
    result.requestsPerSecond = result.seconds > 0 ? static_cast<double>(result.requests) / result.seconds : 0;
    result.p50Ms = percentile(latencies, 0.50);
    result.p99Ms = percentile(latencies, 0.99);

    Poster poster(settings.port);
    for (std::size_t i = 0; i < ledgers.size(); ++i) {
        const Answer last = login(poster, settings, i);
        const Ledger& expected = ledgers[i];
        const bool same = accepted(last) && last.body["wallet"]["curGold"] == expected.gold &&
                          last.body["wallet"]["curDiamond"] == expected.gems &&
                          last.body["wallet"]["curEnergy"] == expected.energy;
        if (same) continue;
        // Every mismatch is counted, but only the first is described.
        if (result.walletMismatches++ == 0) {
            result.firstMismatch = "account " + expected.uid + ": ledger gold " +
                                   std::to_string(expected.gold) + " gems " + std::to_string(expected.gems) +
                                   " energy " + std::to_string(expected.energy) + ", stored " +
                                   last.body["wallet"].dump();
        }
    }
    return result;
}

}  // namespace game
