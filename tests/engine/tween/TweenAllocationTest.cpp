// Counts heap allocations while tweens run: the tween pass must not allocate.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "tests/engine/tween/FakeTargets.h"

namespace {
// Switched on just around the measured frames, so setting up tweens and reporting results is not
// counted. Both globals are unsynchronised, so this suits single-threaded updates.
bool gCounting = false;
long gAllocations = 0;
}  // namespace

// Every plain form is replaced, so each allocation and release pairs with malloc/free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting) ++gAllocations;
    // malloc(0) may return null, which would look like a failed allocation, so at least one byte
    // is requested.
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
    // Goes through the nothrow form, so the counting happens in one place.
    if (void* p = operator new(size, std::nothrow)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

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
        // Durations run from 0.3 to 0.79 s and the counted frames cover 2 s, so ending and
        // removing a tween falls under the no-allocation rule too.
        tween::fill(images[i], 0.5f, 0.3f + 0.01f * static_cast<float>(i));  // these end while counting
    }
    auto& manager = engine::TweenManager::instance();
    manager.update(1 / 60.0f, 1 / 60.0f);  // first pass starts them all
    gCounting = true;
    for (int frame = 0; frame < 120; ++frame) manager.update(1 / 60.0f, 1 / 60.0f);
    // Must be off before the checks, as the test library may allocate.
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    // The 50 move tweens tick once a pass, which over 121 passes gives 6050, already above 6000
    // before the sequence callbacks add theirs.
    EXPECT_GT(ticks, 120 * kObjects);
    // Left per object are the 100 s move, the endless punch and rotation, and the sequence, which
    // counts as one whatever it holds. The plain fills have ended.
    EXPECT_EQ(manager.activeCount(), 4 * kObjects);
    manager.killAll();
}
