// Building one frame's sprite draws: 10,000 sprites over the 11 materials,
// culled to the view, banded top to bottom, grouped by material and cut into
// draws of at most 1023. Reports the time per frame and the heap allocations
// per frame once the buffers have grown; and the same through the whole step.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "battle/sim/SpriteBatches.h"
#include "battle/sim/SpriteSheetAnimation_Animate.h"
#include "battle/sim/SpriteSheetRenderer.h"
#include "engine/app/Application.h"
#include "engine/ecs/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/alloc/AllocationCounter.h"

namespace {

constexpr std::uint32_t kSprites = 10000;
constexpr int kMaterials = 11;

struct Sprite {
    engine::Vec3 position;
    game::Float4x4 matrix;
    game::Float4 uv;
    int matIndex;
    engine::Color color;
};

// A fight's spread: most sprites in view, some beyond the cull window.
std::vector<Sprite> MakeSprites() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-3.6f, 3.6f);
    std::uniform_real_distribution<float> y(-6.0f, 6.0f);
    std::uniform_int_distribution<int> material(0, kMaterials - 1);
    std::vector<Sprite> sprites;
    sprites.reserve(kSprites);
    for (std::uint32_t i = 0; i < kSprites; ++i) {
        const engine::Vec3 at{x(random), y(random), 1};
        sprites.push_back({at,
                           game::SpriteSheetAnimation::Matrix(at, {}, {0.5f, 0.5f}),
                           {0.125f, 0.25f, 0.25f, -0.25f},
                           material(random),
                           {}});
    }
    return sprites;
}

void BM_SpriteBatches10kOver11Materials(benchmark::State& state) {
    const std::vector<Sprite> sprites = MakeSprites();
    const game::SpriteView view = game::SpriteView::Of({0, 0}, 0.5625f, 5);
    game::SpriteBatches batches;
    const auto frame = [&] {
        batches.begin(view, false);
        for (std::uint32_t i = 0; i < kSprites; ++i) {
            const Sprite& s = sprites[i];
            batches.add({i, 0}, s.position, s.matrix, s.uv, s.matIndex, s.color);
        }
        batches.finish();
    };
    frame();  // warm: the buffers grow to the fight's size once
    std::uint64_t frames = 0;
    engine::testing::AllocationCounter::start();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(batches.draws().data());
        ++frames;
    }
    const std::uint64_t allocations = engine::testing::AllocationCounter::stop();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["drawn"] = static_cast<double>(batches.instances().size());
    state.counters["draws"] = static_cast<double>(batches.draws().size());
}
BENCHMARK(BM_SpriteBatches10kOver11Materials)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The whole step over 10,000 animated sprites (no other entities): frame
// clocks and matrices in the animation job, then culling, bands, groups and
// draws on the main thread.
void BM_SpriteStep10k(benchmark::State& state) {
    engine::SceneObject& cameraObject = engine::SceneObject::create("Main Camera");
    cameraObject.setTag(std::string(engine::Camera::kMainCameraTag));
    cameraObject.addComponent<engine::Camera>().setOrthographicSize(5);
    engine::Screen::setSize(1080, 1920);
    game::BattleWorld battle(1);
    const std::vector<Sprite> sprites = MakeSprites();
    for (const Sprite& s : sprites) {
        const engine::Entity e = battle.world().create();
        battle.world().add(e, game::Position{s.position});
        game::SpriteSheetAnimation_Data sprite;
        sprite.frameCount = 6;
        sprite.frameTimerCD = 10;
        sprite.UvGrid_X = 32;
        sprite.UvGrid_Y = 16;
        sprite.matIndex = s.matIndex;
        sprite.scaleX = sprite.scaleY = 0.5f;
        battle.world().add(e, sprite);
    }
    for (int i = 0; i < 3; ++i) battle.Update(1.0f / 60);  // warm
    std::uint64_t steps = 0;
    engine::testing::AllocationCounter::start();
    for (auto _ : state) {
        battle.Update(1.0f / 60);
        ++steps;
    }
    const std::uint64_t allocations = engine::testing::AllocationCounter::stop();
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["drawn"] =
        static_cast<double>(game::SpriteSheetRenderer::SheetSprites().instances().size());
    engine::Application::reset();
}
BENCHMARK(BM_SpriteStep10k)->Unit(benchmark::kMillisecond);

}  // namespace
