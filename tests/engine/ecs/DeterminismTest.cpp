// Serial and parallel runs of the synthetic fight must agree on the whole
// world after every step.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "bench/ecs/SyntheticFight.h"

namespace {

constexpr int kFrames = 600;
constexpr std::uint64_t kSeed = 7;

struct FightRun {
    std::vector<std::uint64_t> hashes;
    std::uint64_t digits = 0;
    std::size_t skipped = 0;
};

ecsbench::FightConfig smallFight() {
    ecsbench::FightConfig config;
    config.enemies = 300;
    config.shooters = 60;
    config.weapons = 40;
    config.gems = 400;
    config.weaponRange = 0.15f;
    config.enemyHp = 800;
    return config;
}

FightRun play(int workers, std::size_t batchSize) {
    engine::JobRunner jobs(workers, batchSize);
    ecsbench::SyntheticFight fight(smallFight(), jobs, kSeed);
    FightRun run;
    for (int frame = 0; frame < kFrames; ++frame) {
        fight.step();
        run.hashes.push_back(fight.world().hash());
        run.skipped += fight.lastPlayback().skipped;
    }
    run.digits = fight.state().digitsCreated;
    return run;
}

}  // namespace

TEST(Determinism, SerialAndEightWorkersGiveTheSameHashEveryFrame) {
    const FightRun serial = play(1, engine::JobRunner::kDefaultBatchSize);
    const FightRun parallel = play(8, 32);  // small batches: many of them, on many threads

    ASSERT_EQ(serial.hashes.size(), parallel.hashes.size());
    for (std::size_t frame = 0; frame < serial.hashes.size(); ++frame) {
        ASSERT_EQ(serial.hashes[frame], parallel.hashes[frame]) << "first difference at frame " << frame;
    }
    // The fight did something worth comparing: hits, kills, respawns.
    EXPECT_GT(serial.digits, 1000u);
    EXPECT_EQ(serial.digits, parallel.digits);
    EXPECT_GT(std::set<std::uint64_t>(serial.hashes.begin(), serial.hashes.end()).size(), kFrames - 5u);
}
