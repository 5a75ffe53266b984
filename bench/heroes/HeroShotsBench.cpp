// Cost of the nearest-enemy search a hero makes on every shot (hero 1 once per
// charge cycle, hero 5 per cycle, each drone per shot), over a crowded field
// of enemies with a boss arena's fences among them.

#include <benchmark/benchmark.h>

#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "battle/world/HeroShots.h"
#include "engine/base/Random.h"
#include "engine/ecs/World.h"

namespace {

constexpr int kFences = 110;
constexpr float kField = 12;

void BM_NearestEnemy(benchmark::State& state) {
    game::BattleWorld& battle = game::BattleWorld::Default();
    battle.Reset();
    engine::World& world = battle.world();
    engine::Random::seed(3);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count + kFences; ++i) {
        const engine::Entity e = world.create();
        world.add<game::EnemyTag>(e);
        if (i < kFences) world.add<game::FenceTag>(e);
        world.add(e, game::Position{{engine::Random::range(-kField, kField),
                                     engine::Random::range(-kField, kField), 1}});
    }
    for (auto _ : state) {
        const game::NearestEnemy nearest = game::FindNearestEnemy({0.3f, -0.2f, -1}, 4);
        benchmark::DoNotOptimize(nearest);
    }
    state.SetItemsProcessed(state.iterations() * (count + kFences));
    battle.Reset();
}
BENCHMARK(BM_NearestEnemy)->Arg(500)->Arg(5000);

}  // namespace
