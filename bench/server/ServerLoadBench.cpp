// The server under a bounded mixed load: 50 accounts posting from 8 threads
// for 20 s over loopback. Reports requests per second and latency; fails the
// run when a stored wallet differs from the sum of its answered changes.

#include "server/Clock.h"
#include "server/GameServer.h"
#include "server/TableLoader.h"
#include "server/load/LoadRunner.h"

#include "engine/base/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <thread>

namespace {

void ServerMixedLoad(benchmark::State& state) {
    engine::Log::setMinLevel(engine::LogLevel::Warning);
    const game::ServerTables tables = game::loadServerTables(SERVER_TABLES);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("game-server-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);

    game::ServerSettings settings;
    settings.port = 0;
    settings.database = folder / "server.db";
    // A clock that stands still, so that no energy comes back behind the ledger.
    auto clock = std::make_shared<game::ManualClock>(1704276000000);
    game::LoadResult result;
    {
        game::GameServer server(settings, tables, clock);
        game::LoadSettings load;
        load.port = server.bind();
        std::thread serving([&server] { server.serve(); });
        for (auto _ : state) result = game::runLoad(load, tables);
        server.stop();
        serving.join();
    }
    std::filesystem::remove_all(folder);

    state.counters["requests"] = static_cast<double>(result.requests);
    state.counters["requests_per_s"] = result.requestsPerSecond;
    state.counters["p50_ms"] = result.p50Ms;
    state.counters["p99_ms"] = result.p99Ms;
    state.counters["refused"] = static_cast<double>(result.refused);
    if (result.failures > 0 || result.walletMismatches > 0) {
        state.SkipWithError(("wallets do not add up: " + result.firstMismatch).c_str());
    }
}
BENCHMARK(ServerMixedLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
