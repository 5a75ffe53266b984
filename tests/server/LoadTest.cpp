// A short bounded load: many accounts, several threads, a mixed load; every
// stored wallet equals what the answered changes add up to.

#include "server/load/LoadRunner.h"
#include "tests/server/ServerFixture.h"

namespace game::test {
namespace {

using Load = ServerTest;

TEST_F(Load, WalletsAddUpAfterAMixedLoadFromManyThreads) {
    LoadSettings settings;
    settings.port = port();
    settings.accounts = 50;
    settings.threads = 8;
    settings.duration = std::chrono::milliseconds(3000);
    settings.maxRequests = 20000;
    const LoadResult result = runLoad(settings, tables_);
    EXPECT_GT(result.requests, 1000);
    EXPECT_EQ(result.failures, 0);
    EXPECT_EQ(result.walletMismatches, 0) << result.firstMismatch;
    std::printf("load: %lld requests in %.2f s, %.0f/s, p50 %.2f ms, p99 %.2f ms, %lld refused\n",
                static_cast<long long>(result.requests), result.seconds, result.requestsPerSecond,
                result.p50Ms, result.p99Ms, static_cast<long long>(result.refused));
}

}  // namespace
}  // namespace game::test
