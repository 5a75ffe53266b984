// Reading the largest reply records: a login with a full inventory (the
// target is under 0.2 ms for 500 entries) and a task list. The login is also
// read through a whole JSON tree, the way every reply was read before the
// fast reader, for comparison on the same machine.

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "protocol/ReplyRecords.h"

namespace {

// Type 1 gives C001 to C006, other types G100 to G149: type 1 with i = 8 gives C003, type 2 with i
// = 57 gives G107.
std::string itemId(int type, int i) {
    std::string id = std::to_string(type == 1 ? 1 + i % 6 : 100 + i % 50);
    return id.insert(0, type == 1 ? "C00" : "G");
}

// Fills a record and has WriteReply turn it into text, so the input follows the record's own
// fields rather than a hand-written sample.
std::string loginReply(int entries) {
    game::LoginData login;
    login.header = {200, "ok", "2024-01-01 00:00:00"};
    login.body.wallet = {123456, 789, 30, 1700000000000};
    login.body.gameData.lv = 12;
    login.body.gameData.level = 7;
    for (int i = 1; i <= 10; ++i) login.body.gameData.levelData.push_back({i, 1, 300 + i, "[2,2,1]"});
    for (int i = 0; i < entries; ++i) {
        const int type = 1 + i % 4;
        // Entry 8 becomes {1008, "C003", 1, 3, 30, 9, 9, 1}. The last value is 2 for every seventh
        // entry, starting with the first, and 1 otherwise.
        login.body.gameData.backpack.push_back({1000 + i, itemId(type, i), type, 1 + i % 6, 10 + 10 * (i % 6),
                                                1 + i % 60, 1 + i % 9, 1 + (i % 7 == 0)});
    }
    // The first value is 2^32 + 5, so a reader that kept it in 32 bits would lose it.
    login.body.user = {4294967301, "player", "device-1700000000000", "", {"guide_control", "guide_shop"}};
    return game::WriteReply(login);
}

// The text is built once, outside the timing; each round then parses it into a new record.
void BM_LoginReply(benchmark::State& state) {
    const std::string text = loginReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto record = game::ParseReply<game::LoginData>(text);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoginReply)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// Builds the tree and then converts it to the record, on the same text as the 500-entry run above,
// so the two times compare directly.
void BM_LoginReplyThroughTree(benchmark::State& state) {
    const std::string text = loginReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto record = nlohmann::json::parse(text).get<game::LoginData>();
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoginReplyThroughTree)->Arg(500)->Unit(benchmark::kMicrosecond);

// A list of 100 tasks: 60 achievements, 20 daily and 20 weekly.
void BM_TaskReply(benchmark::State& state) {
    game::TaskData tasks;
    for (int i = 0; i < 60; ++i) tasks.body.achievement.push_back({i, 1, 100, i, i % 3});
    for (int i = 0; i < 20; ++i) {
        tasks.body.dailyTask.task.push_back({i, 2, 5, 3, 1});
        tasks.body.weeklyTask.task.push_back({i, 2, 5, 3, 1});
    }
    const std::string text = game::WriteReply(tasks);
    for (auto _ : state) {
        auto record = game::ParseReply<game::TaskData>(text);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_TaskReply)->Unit(benchmark::kMicrosecond);

}  // namespace
