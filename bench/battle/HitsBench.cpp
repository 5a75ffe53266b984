// Step time of a late fight through the real battle systems: 400 enemies
// topped up as they die, 150 weapons circling the hero, shooters and their
// bullets, and the digits the hits make. Reports the mean and p99 step and the
// heap allocations per step once the populations are warm.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/testing/alloc/AllocationCounter.h"
#include "tests/battle/sim/BattleSim.h"

namespace {

using game::Entity;
using game::testing::BattleSim;

constexpr int kEnemies = 400;
constexpr int kWeapons = 150;
constexpr int kWarmSteps = 600;

class LateFight {
public:
    explicit LateFight(int workers) : sim_(workers) {
        game::GlabolData::CurMapKind = game::GlabolData::kGoldChallengeMap;
        sim_.heroManager.Crit = 20;
        sim_.heroManager.CritDmg = 1.5f;
        sim_.heroManager.AbilityBomb = 1;
        sim_.world.add(sim_.bulletTemplate, game::Lifetime{3});
        sim_.world.add(sim_.bloodTemplate, game::Lifetime{0.3f});
        for (int i = 0; i < kWeapons; ++i) {
            game::WeaponComponent weapon = BattleSim::Blade(30 + i % 40, 0.3f);
            weapon.willPlayFx = true;
            weapons_.push_back(sim_.Weapon({}, weapon));
        }
        for (int i = 0; i < kEnemies; ++i) enemies_.push_back(spawn(i));
    }

    void step() {
        ++frame_;
        const float t = static_cast<float>(frame_) * game::testing::kFrame;
        for (std::size_t i = 0; i < weapons_.size(); ++i) {
            const float a = 2 * t + 0.0419f * static_cast<float>(i);
            const float r = 0.5f + 0.03f * static_cast<float>(i % 100);
            sim_.world.get<game::Position>(weapons_[i]).Value = {r * std::cos(a), r * std::sin(a), 0};
        }
        sim_.Step();
        for (std::size_t i = 0; i < enemies_.size(); ++i) {
            if (!sim_.world.exists(enemies_[i])) enemies_[i] = spawn(static_cast<int>(i) + frame_);
        }
    }

    std::size_t digits() { return sim_.All<game::TextTag>().size(); }

private:
    Entity spawn(int i) {
        const float angle = 0.0157f * static_cast<float>(i);
        const float radius = 0.8f + static_cast<float>(i % 40) * 0.1f;
        const Entity enemy = sim_.Enemy({radius * std::cos(angle), radius * std::sin(angle), 1}, 300);
        sim_.world.add(enemy, game::MoveForward{10, false});
        if (i % 8 == 0) {
            sim_.world.add(enemy, game::FireTimeComponent{0, 3, 9});
            sim_.world.add(enemy, game::Spawner_SpawnAndRemove{sim_.bulletTemplate});
        }
        return enemy;
    }

    BattleSim sim_;
    std::vector<Entity> weapons_;
    std::vector<Entity> enemies_;
    int frame_ = 0;
};

void lateFight(benchmark::State& state) {
    LateFight fight(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmSteps; ++i) fight.step();
    std::vector<double> millis;
    std::uint64_t allocated = 0;
    engine::testing::AllocationCounter::start();
    for (auto _ : state) {
        const std::uint64_t before = engine::testing::AllocationCounter::count();
        const auto start = std::chrono::steady_clock::now();
        fight.step();
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        allocated += engine::testing::AllocationCounter::count() - before;
        state.SetIterationTime(seconds.count());
        millis.push_back(seconds.count() * 1000.0);
    }
    engine::testing::AllocationCounter::stop();
    std::vector<double> sorted = millis;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (const double ms : millis) total += ms;
    const auto steps = static_cast<double>(millis.size());
    state.counters["mean_ms"] = total / steps;
    state.counters["p99_ms"] = sorted[static_cast<std::size_t>(0.99 * (steps - 1))];
    state.counters["allocs_per_step"] = static_cast<double>(allocated) / steps;
    state.counters["digits"] = static_cast<double>(fight.digits());
}

}  // namespace

// Argument: worker count (1 = serial on the calling thread).
BENCHMARK(lateFight)->Arg(1)->Arg(4)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);
