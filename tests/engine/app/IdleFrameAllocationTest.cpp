// The idle frame loop must not touch the heap: a few idle behaviours, a
// repeating timer, a re-armed one-shot, a waiting routine and stage handlers.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* countedAlloc(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return countedAlloc(size);
}
void* operator new[](std::size_t size) {
    return countedAlloc(size);
}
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

namespace {

class Idle : public engine::Behaviour {
public:
    int frames = 0;

protected:
    void update() override { ++frames; }
    void lateUpdate() override { transform().setLocalPosition(transform().localPosition()); }
};

class Busy : public engine::Behaviour {
public:
    int ticks = 0;
    int pulses = 0;
    int waits = 0;

protected:
    void start() override {
        invokeRepeating("tick", 0.1f, 0.1f, [this] { ++ticks; });
        pulse();
        startRoutine(loop());
    }
    void pulse() {
        ++pulses;
        invoke("pulse", 0, [this] { pulse(); });
    }
    engine::Routine loop() {
        for (;;) {
            co_await engine::nextFrame();
            co_await engine::waitSeconds(0.05f);
            ++waits;
        }
    }
};

TEST(IdleFrame, AllocatesNothing) {
    engine::Application::reset();
    engine::HeadlessRunner runner;
    int handlerCalls = 0;
    runner.loop().addStageHandler(engine::FrameStage::Tweens, [&](float, float) { ++handlerCalls; });
    auto& root = engine::SceneObject::create("root");
    for (int i = 0; i < 4; ++i) engine::SceneObject::create("idle", &root.transform()).addComponent<Idle>();
    auto& busy = root.addComponent<Busy>();
    runner.advance(2);  // warm-up: lists reach their size, timers recycle

    // The counter itself works.
    counting = true;
    std::vector<int> probe(64, 1);
    counting = false;
    ASSERT_EQ(allocations.exchange(0), 1);

    const int ticksBefore = busy.ticks;
    counting = true;
    runner.advance(10);
    counting = false;

    EXPECT_EQ(allocations.load(), 0);
    EXPECT_NEAR(busy.ticks - ticksBefore, 100, 1);
    EXPECT_GT(busy.waits, 100);
    EXPECT_GT(busy.pulses, 600);
    EXPECT_GT(handlerCalls, 600);
    engine::Application::reset();
}

}  // namespace
