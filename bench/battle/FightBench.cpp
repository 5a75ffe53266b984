// The real battle scene under a late fight and a stress fight: the Game
// scene's spawner, hero, director, systems and HUD, with the populations held
// by real spawns (enemies from the monster table, the spawner's aimed shots
// and gems, copies of the circling blade weapon); the digits come from the
// hits. Reports the simulation step (mean, p99, heap allocations per step once
// warm, i.e. once its lists have grown to the fight's size; the benchmark's own
// top-ups are outside it), the whole frame (behaviours, timers, tweens, the step,
// layout and the draw list, no rasterising) and whether serial and parallel steps give the same world hash at
// every step.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "battle/services/IBattleHeroManager.h"
#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "battle/world/LevelManager.h"
#include "battle/world/Spawner.h"
#include "core/common/GameDebug.h"
#include "core/data/BattleTables.h"
#include "engine/ecs/World.h"
#include "engine/testing/alloc/AllocationCounter.h"
#include "tests/battle/runner/FightRunner.h"

namespace {

using game::BattleWorld;
using game::runner::FightRunner;

constexpr float kFrame = 1.0f / 60;
// Warm: at least kWarmFrames, then until kQuietFrames steps in a row allocate
// nothing (the lists have reached the fight's size), at most kMaxWarmFrames.
constexpr int kWarmFrames = 300;
constexpr int kQuietFrames = 600;
constexpr int kMaxWarmFrames = 3600;
constexpr int kMeasuredFrames = 600;
constexpr int kHashFrames = 240;
constexpr int kHeroHp = 1'000'000'000;
constexpr int kFrameWidth = 1080;
constexpr int kFrameHeight = 1920;
constexpr int kWorkers = 4;

// The blades' reach sets how many hits, so how many digits, a fight makes.
struct Populations {
    int enemies, weapons, bullets, gems;
    float weaponRange;
};
constexpr Populations kLate{400, 150, 50, 1500, 1.0f};
constexpr Populations kStress{2000, 300, 50, 5000, 0.15f};

class HeldFight {
public:
    HeldFight(const Populations& target, int workers)
        : target_(target),
          fight_({.seed = 5,
                  .heroId = 1,
                  .pilot = game::runner::PilotKind::Passive,
                  .heroHp = kHeroHp,
                  .stepsWorld = false,
                  .workers = workers}) {
        // As a shipped build runs: the diagnostic log (the renderer's split lines) off.
        game::GameDebug::setShowLog(false);
        // The populations are the benchmark's: the director sends no waves of its own.
        if (auto* level = game::LevelManager::Current()) level->cancelInvoke();
        spawner_ = game::Spawner::Instance();
        row_ = game::baseTable<game::static_monster_attribute>::Find(1);
        blade_ = BattleWorld::Default().Template("w001Entity");
        TopUp();
    }

    struct Step {
        double seconds;
        std::uint64_t allocations;
    };
    // One frame of the scene, then the world's step (timed on its own).
    Step Frame(bool compose) {
        fight_.runner().step();
        TopUp();
        Circle();
        const std::uint64_t before = engine::testing::AllocationCounter::count();
        const auto start = std::chrono::steady_clock::now();
        BattleWorld::Default().Update(kFrame);
        const std::chrono::duration<double> step = std::chrono::steady_clock::now() - start;
        const std::uint64_t allocations = engine::testing::AllocationCounter::count() - before;
        if (compose) fight_.ui().frameRenderer().compose(kFrameWidth, kFrameHeight);
        ++frame_;
        return {step.count(), allocations};
    }

    // Live entities with a Position and that component or tag.
    template <class T>
    static std::size_t Live() {
        auto found = BattleWorld::Default().world().query<game::Position>();
        found.with<T>();
        return found.size();
    }
    std::uint64_t Hash() const { return BattleWorld::Default().hash(); }

private:
    engine::Vec3 Hero() const {
        const auto* hero = game::IBattleHeroManager::Instance();
        return hero ? hero->POS() : engine::Vec3{};
    }
    // A point of a ring around the hero, spread by the running index.
    engine::Vec3 Around(int i, float inner, float outer, float z) const {
        const engine::Vec3 h = Hero();
        const float a = 2.39996f * static_cast<float>(i);  // the golden angle
        const float r = inner + (outer - inner) * static_cast<float>(i % 97) / 97.0f;
        return {h.x + r * std::cos(a), h.y + r * std::sin(a), z};
    }

    void TopUp() {
        if (!spawner_ || !row_) return;
        engine::World& world = BattleWorld::Default().world();
        auto enemies = world.query<game::Position>();
        enemies.with<game::EnemyTag>().without<game::FenceTag>();
        for (auto n = static_cast<int>(enemies.size()); n < target_.enemies; ++n)
            spawner_->SpawnEnemy(game::Spawner::MonsterSpawn(*row_, Around(next_++, 1.5f, 6, 1), 1, 0));
        TrimGems(world);
        for (auto n = static_cast<int>(Live<game::ExpTag>()); n < target_.gems; ++n) {
            const engine::Entity gem = world.instantiate(spawner_->expEntitys[0]);
            world.get<game::Position>(gem).Value = Around(next_++, 3, 9, 2.1f);
        }
        for (auto n = static_cast<int>(Live<game::BulletEnemyTag>()); n < target_.bullets; ++n)
            spawner_->bulletFire(Around(next_++, 4, 6, 0), 1);
        weapons_.erase(std::remove_if(weapons_.begin(), weapons_.end(),
                                      [&](engine::Entity e) { return !world.exists(e); }),
                       weapons_.end());
        while (static_cast<int>(weapons_.size()) < target_.weapons && !blade_.isNull()) {
            const engine::Entity blade = world.instantiate(blade_);
            auto& weapon = world.get<game::WeaponComponent>(blade);
            weapon.self = blade;
            // Three-digit hits: three digit entities each.
            weapon.dmg = 100 + static_cast<int>(weapons_.size() * 7 % 800);
            weapon.range = target_.weaponRange;
            weapons_.push_back(blade);
        }
    }

    // The kills drop gems of their own: the newest beyond the target go.
    void TrimGems(engine::World& world) {
        auto gems = world.query<game::Position>();
        gems.with<game::ExpTag>();
        const std::span<const engine::Entity> all = gems.entities();
        extra_.assign(all.begin() + std::min<std::ptrdiff_t>(target_.gems, std::ssize(all)), all.end());
        for (const engine::Entity gem : extra_) world.destroy(gem);
    }

    // The blades circle the hero at their own radius.
    void Circle() {
        engine::World& world = BattleWorld::Default().world();
        const engine::Vec3 h = Hero();
        const float t = static_cast<float>(frame_) * kFrame;
        for (std::size_t i = 0; i < weapons_.size(); ++i) {
            const float a = 2 * t + 0.0419f * static_cast<float>(i);
            const float r = 0.5f + 0.04f * static_cast<float>(i % 100);
            world.get<game::Position>(weapons_[i]).Value = {h.x + r * std::cos(a), h.y + r * std::sin(a), 0};
        }
    }

    Populations target_;
    FightRunner fight_;
    game::Spawner* spawner_ = nullptr;
    const game::MonsterAttributeRow* row_ = nullptr;
    engine::Entity blade_;
    std::vector<engine::Entity> weapons_;
    std::vector<engine::Entity> extra_;
    int next_ = 0;
    int frame_ = 0;
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

double Mean(const std::vector<double>& values) {
    double total = 0;
    for (const double v : values) total += v;
    return total / static_cast<double>(values.size());
}

bool SameHashes(const Populations& target) {
    std::vector<std::uint64_t> serial;
    {
        HeldFight fight(target, 1);
        for (int i = 0; i < kHashFrames; ++i) {
            fight.Frame(false);
            serial.push_back(fight.Hash());
        }
    }
    HeldFight fight(target, kWorkers);
    for (int i = 0; i < kHashFrames; ++i) {
        fight.Frame(false);
        if (fight.Hash() != serial[static_cast<std::size_t>(i)]) return false;
    }
    return true;
}

// Frames run before measuring.
int WarmUp(HeldFight& fight, bool compose) {
    engine::testing::AllocationCounter::start();
    int frames = 0;
    for (int quiet = 0; frames < kMaxWarmFrames && (frames < kWarmFrames || quiet < kQuietFrames); ++frames)
        quiet = fight.Frame(compose).allocations == 0 ? quiet + 1 : 0;
    engine::testing::AllocationCounter::stop();
    return frames;
}

void Run(benchmark::State& state, const Populations& target) {
    const int workers = static_cast<int>(state.range(0));
    const bool compose = state.range(1) != 0;
    HeldFight fight(target, workers);
    const int warmFrames = WarmUp(fight, compose);
    std::vector<double> steps;
    std::vector<double> frames;
    std::uint64_t stepAllocations = 0;
    engine::testing::AllocationCounter::start();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const HeldFight::Step step = fight.Frame(compose);
        const std::chrono::duration<double> frame = std::chrono::steady_clock::now() - start;
        stepAllocations += step.allocations;
        state.SetIterationTime(frame.count());
        steps.push_back(step.seconds * 1000);
        frames.push_back(frame.count() * 1000);
    }
    engine::testing::AllocationCounter::stop();
    state.counters["step_mean_ms"] = Mean(steps);
    state.counters["step_p99_ms"] = Percentile(steps, 0.99);
    state.counters["frame_mean_ms"] = Mean(frames);
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
    const auto measured = static_cast<double>(steps.size());
    state.counters["step_allocs"] = static_cast<double>(stepAllocations) / measured;
    state.counters["warm_frames"] = warmFrames;
    state.counters["digits"] = static_cast<double>(HeldFight::Live<game::TextTag>());
    state.counters["enemies"] = static_cast<double>(HeldFight::Live<game::EnemyTag>());
    state.counters["gems"] = static_cast<double>(HeldFight::Live<game::ExpTag>());
    state.counters["weapons"] = static_cast<double>(HeldFight::Live<game::WeaponComponent>());
    state.counters["bullets"] = static_cast<double>(HeldFight::Live<game::BulletEnemyTag>());
}

void lateFight(benchmark::State& state) {
    Run(state, kLate);
}
void stressFight(benchmark::State& state) {
    Run(state, kStress);
}
void serialEqualsParallel(benchmark::State& state) {
    bool same = true;
    for (auto _ : state) same = SameHashes(state.range(0) == 0 ? kLate : kStress);
    state.counters["hash_equal"] = same ? 1 : 0;
}

}  // namespace

// Arguments: worker count (1 = serial on the calling thread), whether the frame builds its draw list.
BENCHMARK(lateFight)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({kWorkers, 0})
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(stressFight)
    ->Args({1, 0})
    ->Args({kWorkers, 0})
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Argument: 0 the late fight, 1 the stress fight.
BENCHMARK(serialEqualsParallel)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
