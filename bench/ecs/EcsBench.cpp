// Step times of the synthetic fights, one core and several, with the heap
// allocations made inside the timed steps (counted by replacing operator new).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/ecs/SyntheticFight.h"

namespace {

// A plain tally that orders no other data between threads, so relaxed increments are enough.
std::atomic<std::uint64_t> allocations{0};

void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at
    // alignment 64 become 128, and 0 bytes become 64.
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

// Replaces the global operator for the whole program, so allocations made inside the engine and
// the standard containers are counted as well, on whichever thread they happen.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
// The delete forms are replaced along with the new forms, because blocks from malloc have to go
// back through free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released by plain free too, so the alignment isn't needed here.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

// Shared by all runs, so those of one fight differ in their worker count and not in their seed.
constexpr std::uint64_t kSeed = 20240601;
// Twenty seconds: the swarm has closed in, populations have peaked and every
// buffer has reached its working size.
constexpr int kWarmSteps = 1200;

void runFight(benchmark::State& state, const ecsbench::FightConfig& config) {
    // Declared before the fight that is given it, so it is destroyed after the fight.
    engine::JobRunner jobs(static_cast<int>(state.range(0)));
    ecsbench::SyntheticFight fight(config, jobs, kSeed);
    for (int i = 0; i < kWarmSteps; ++i) fight.step();

    std::vector<double> millis;
    // Reserved up front, so storing a result doesn't reallocate between timed steps.
    millis.reserve(static_cast<std::size_t>(state.max_iterations));
    std::uint64_t allocated = 0;
    // digitsCreated is a running total; the value after warm-up is subtracted later, so the rate
    // covers the measured steps alone.
    const std::uint64_t digitsBefore = fight.state().digitsCreated;
    for (auto _ : state) {
        const std::uint64_t allocationsBefore = allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        fight.step();
        const auto end = std::chrono::steady_clock::now();
        // Taken after the clock has stopped and before millis is touched, so the difference holds
        // just what was allocated during step().
        allocated += allocations.load(std::memory_order_relaxed) - allocationsBefore;
        const std::chrono::duration<double> seconds = end - start;
        state.SetIterationTime(seconds.count());
        millis.push_back(seconds.count() * 1000.0);
    }

    const auto steps = static_cast<double>(millis.size());
    std::vector<double> sorted = millis;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (const double ms : millis) total += ms;
    // Counted once after the loop, so the population figures describe the end of the run and are
    // not averages.
    const ecsbench::FightCensus census = fight.census();
    state.counters["mean_ms"] = total / steps;
    // For 1800 steps the index is 0.99 * 1799, cut to 1781, which leaves 18 slower steps above it.
    state.counters["p99_ms"] = sorted[static_cast<std::size_t>(0.99 * (steps - 1))];
    state.counters["max_ms"] = sorted.back();
    state.counters["allocs_per_step"] = static_cast<double>(allocated) / steps;
    // Digits per simulated second: the divisor is steps times the step length, so a slower machine
    // doesn't lower the rate.
    state.counters["digits_per_s"] = static_cast<double>(fight.state().digitsCreated - digitsBefore) /
                                     (steps * ecsbench::SyntheticFight::kStep);
    state.counters["enemies"] = static_cast<double>(census.enemies);
    state.counters["weapons"] = static_cast<double>(census.weapons);
    state.counters["bullets"] = static_cast<double>(census.bullets);
    state.counters["gems"] = static_cast<double>(census.gems);
    state.counters["digits"] = static_cast<double>(census.digits);
    state.counters["entities"] = static_cast<double>(census.entities);
}

void lateFight(benchmark::State& state) {
    runFight(state, ecsbench::FightConfig::lateFight());
}
void stressFight(benchmark::State& state) {
    runFight(state, ecsbench::FightConfig::stressFight());
}

}  // namespace

// Argument: worker count (1 = serial on the calling thread).
BENCHMARK(lateFight)->Arg(1)->Arg(4)->Arg(8)->Iterations(1800)->UseManualTime()->Unit(
    benchmark::kMillisecond);
// Measures 1200 steps per worker count, against 1800 for the late fight, so its p99 rests on fewer
// samples.
BENCHMARK(stressFight)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
