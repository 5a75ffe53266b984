// Cost of one tween pass with many running tweens and sequences.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

void BM_TweenPass(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Three floats per count, sized up front: the tweens keep raw pointers into this buffer, so it
    // must not grow while they run.
    std::vector<float> values(static_cast<std::size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<std::size_t>(i) * 3];
        // Endless loops keep the load the same in every pass.
        engine::tween::to([v] { return v[0]; }, [v](float x) { v[0] = x; }, 1.0f, 2.0f)
            .setLoops(-1, engine::LoopType::Yoyo);
        engine::tween::sequence()
            .append(engine::tween::to([v] { return v[1]; }, [v](float x) { v[1] = x; }, 1.0f, 0.5f))
            .append(engine::tween::to([v] { return v[2]; }, [v](float x) { v[2] = x; }, 1.0f, 0.5f))
            .setLoops(-1);
    }
    auto& manager = engine::TweenManager::instance();
    for (auto _ : state) {
        manager.update(1 / 60.0f, 1 / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    // One tween and one sequence per count; the two tweens inside a sequence are not counted, so
    // 100 gives 200 items a pass.
    state.SetItemsProcessed(state.iterations() * count * 2);
    // The manager outlives this function, while the tweens point into values, so they must go
    // before it does.
    manager.killAll();
}
BENCHMARK(BM_TweenPass)->Arg(100)->Arg(1000);

}  // namespace
