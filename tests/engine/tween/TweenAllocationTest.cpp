// Counts heap allocations while tweens run: the tween pass must not allocate.

#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/testing/alloc/AllocationCounter.h"
#include "tests/engine/tween/FakeTargets.h"

using namespace tweentest;
namespace tween = engine::tween;

TEST(TweenAllocation, RunningTweensUpdateWithoutAllocating) {
    constexpr int kObjects = 50;
    static FakeTransform transforms[kObjects];
    static FakeImage images[kObjects];
    int ticks = 0;
    for (int i = 0; i < kObjects; ++i) {
        tween::move(transforms[i], Vec3{1, 2, 3}, 100).onUpdate([&ticks] { ++ticks; });
        tween::punchScale(transforms[i], Vec3{0.1f, 0.1f, 0.1f}, 0.5f).setLoops(-1);
        tween::rotate(transforms[i], Vec3{0, 0, 720}, 3).setLoops(-1, engine::LoopType::Yoyo).setUnscaled();
        tween::sequence()
            .append(tween::fade(images[i], 0, 0.25f))
            .append(tween::fill(images[i], 1, 0.25f))
            .appendCallback([&ticks] { ++ticks; })
            .setLoops(-1);
        tween::fill(images[i], 0.5f, 0.3f + 0.01f * static_cast<float>(i));  // these end while counting
    }
    auto& manager = engine::TweenManager::instance();
    manager.update(1 / 60.0f, 1 / 60.0f);  // first pass starts them all
    engine::testing::AllocationCounter::start();
    for (int frame = 0; frame < 120; ++frame) manager.update(1 / 60.0f, 1 / 60.0f);
    EXPECT_EQ(engine::testing::AllocationCounter::stop(), 0u);
    EXPECT_GT(ticks, 120 * kObjects);
    EXPECT_EQ(manager.activeCount(), 4 * kObjects);
    manager.killAll();
}
