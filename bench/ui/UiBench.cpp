// Per-frame costs of the widget and sprite paths, on one core:
// - the layout pass and a raycast over 2,000 widgets;
// - composing (and batching) 10,000 world sprites, and drawing them on the
//   software renderer into a small offscreen target.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPasses.h"
#include "engine/ui/Widgets.h"

namespace {

namespace w = engine::widgets;
using engine::SceneObject;

constexpr int kRows = 50;
constexpr int kPerRow = 10;  // 50 rows x (row + 10 cells x (button + label)) = 2,050 widgets
constexpr int kSprites = 10000;

// A tall list of rows, each a horizontal layout of buttons with labels.
void buildWidgets() {
    auto& canvas = w::canvas("Canvas");
    SceneObject& column = w::fullScreen("Column", canvas.transform());
    auto& vertical = column.addComponent<engine::VerticalLayoutGroup>();
    vertical.childControlWidth = true;
    vertical.childForceExpandWidth = true;
    for (int r = 0; r < kRows; ++r) {
        SceneObject& row =
            w::object(std::string("Row").append(std::to_string(r)), column.transform(), {}, {1080, 36});
        // Ten buttons of 100 and nine gaps of 4 take 1036 of the row's 1080.
        row.addComponent<engine::HorizontalLayoutGroup>().spacing = 4;
        for (int c = 0; c < kPerRow; ++c) {
            engine::Button& b = w::button(std::string("B").append(std::to_string(c)), row.transform(), {},
                                          {100, 36}, {0.3f, 0.5f, 0.9f});
            w::text("T", b.transform(), {}, {100, 36}, std::to_string(c), 20);
        }
    }
}

// The reset before building keeps objects of an earlier benchmark out of the count. The tree does
// not change between rounds, so after the first this is the cost of laying out widgets already in
// place.
void BM_LayoutPass2000Widgets(benchmark::State& state) {
    engine::Application::reset();
    buildWidgets();
    for (auto _ : state) engine::LayoutGroup::layoutAll();
    state.SetLabel("frame time of the layout pass");
    engine::Application::reset();
}
BENCHMARK(BM_LayoutPass2000Widgets)->Unit(benchmark::kMicrosecond);

void BM_Raycast2000Widgets(benchmark::State& state) {
    engine::Application::reset();
    buildWidgets();
    // The raycast tests the placed rectangles, so the layout has to run once before the loop; it
    // is not part of the time.
    engine::LayoutGroup::layoutAll();
    float y = 0;
    // y runs 37, 74 and on to 1924, the first value above 1900, then returns to 0: a cycle of 53
    // points. The step is one more than the row height, so the point shifts within the rows.
    for (auto _ : state) {
        // Down the screen, so hits and misses both occur.
        y = y > 1900 ? 0 : y + 37;
        benchmark::DoNotOptimize(engine::raycast({540, y}));
    }
    engine::Application::reset();
}
BENCHMARK(BM_Raycast2000Widgets)->Unit(benchmark::kMicrosecond);

// One frame's order: fit the canvases, lay out their children, then hit-test the result. The point
// is fixed, so rounds do equal work.
void BM_LayoutAndRaycastFrame2000Widgets(benchmark::State& state) {
    engine::Application::reset();
    buildWidgets();
    for (auto _ : state) {
        engine::Canvas::fitAllToScreen();
        engine::LayoutGroup::layoutAll();
        benchmark::DoNotOptimize(engine::raycast({540, 1000}));
    }
    engine::Application::reset();
}
BENCHMARK(BM_LayoutAndRaycastFrame2000Widgets)->Unit(benchmark::kMicrosecond);

// Lays the sprites out as a grid of 100 by 100, all sharing the one sprite passed in. At 0.08 wide
// and spaced 0.11 by 0.19, they do not overlap.
void buildSprites(const std::shared_ptr<const engine::Sprite>& sprite) {
    SceneObject& cam = SceneObject::create("Main Camera");
    cam.setTag(std::string(engine::Camera::kMainCameraTag));
    cam.addComponent<engine::Camera>().setOrthographicSize(10);
    for (int i = 0; i < kSprites; ++i) {
        SceneObject& o = SceneObject::create("s");
        // i / 100 is divided as an integer before the cast, which keeps a row level. Sprite 250 is
        // column 50 of row 2, at x = 0 and y = -9.12. The grid spans -5.5 to 5.39 across and -9.5
        // to 9.31 up.
        o.transform().setPosition(
            {static_cast<float>(i % 100) * 0.11f - 5.5f, static_cast<float>(i / 100) * 0.19f - 9.5f, 0});
        auto& r = o.addComponent<engine::SpriteRenderer>();
        r.setSprite(sprite);
        r.setSize({0.08f, 0.08f});
    }
}

std::shared_ptr<const engine::Sprite> benchSprite() {
    // The texture is created on the first call and kept for the process, so both sprite benchmarks
    // draw from the same one; the sprite around it is made anew per call.
    static const auto texture = engine::Texture::blank(8, 8);
    return engine::Sprite::whole("Bench/dot", texture);
}

void BM_Compose10000Sprites(benchmark::State& state) {
    engine::Application::reset();
    buildSprites(benchSprite());
    // Kept across rounds, so its setup is not timed.
    engine::FrameRenderer frame;
    for (auto _ : state) {
        frame.compose(1080, 1920);
        benchmark::DoNotOptimize(frame.drawList().vertices().data());
    }
    // Taken from the last composed frame, so the label shows how far the sprites were merged.
    state.SetLabel(std::to_string(frame.drawList().batches().size()) + " batch(es)");
    engine::Application::reset();
}
BENCHMARK(BM_Compose10000Sprites)->Unit(benchmark::kMicrosecond);

void BM_ComposeAndSoftwareDraw10000Sprites(benchmark::State& state) {
    engine::Application::reset();
    buildSprites(benchSprite());
    engine::FrameRenderer frame;
    // A quarter of 1080 x 1920 each way: the same shape of view, with a sixteenth of the pixels to
    // fill.
    engine::OffscreenTarget target(270, 480);
    for (auto _ : state) frame.render(target.renderer());
    state.SetLabel("software renderer, 270 x 480 target");
    engine::Application::reset();
}
BENCHMARK(BM_ComposeAndSoftwareDraw10000Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
