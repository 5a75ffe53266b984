// The idle frame loop must not touch the heap: a few idle behaviours, a
// repeating timer, a re-armed one-shot, a waiting routine and stage handlers.

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/alloc/AllocationCounter.h"

namespace {

// Warms up a small scene for two simulated seconds, then counts heap allocations over ten more and
// expects none. Idle does little but counts frames and writes its position back, while Busy keeps
// a repeating timer, a self-renewing one-shot and an endless routine going. Their counters are
// checked afterwards, because a loop that had stopped doing its work would allocate nothing
// either.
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
        // Re-armed from inside its own callback with no delay, so it fires about once a frame: 12
        // s at 60 frames a second is 720 frames, hence the bound of 600.
        invoke("pulse", 0, [this] { pulse(); });
    }
    engine::Routine loop() {
        for (;;) {
            co_await engine::nextFrame();
            // One round takes a frame plus 0.05 s, some four or five frames, so 720 frames give
            // well over the 100 rounds asked for.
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
    using engine::testing::AllocationCounter;
    AllocationCounter::start();
    std::vector<int> probe(64, 1);
    // A vector of 64 ints takes one block. Fatal, because with a counter that misses it the zero
    // below would prove nothing.
    ASSERT_EQ(AllocationCounter::stop(), 1u);

    const int ticksBefore = busy.ticks;
    AllocationCounter::start();
    runner.advance(10);
    EXPECT_EQ(AllocationCounter::stop(), 0u);
    // 10 s at 0.1 s a tick is 100, with one either way for where the window falls between ticks.
    EXPECT_NEAR(busy.ticks - ticksBefore, 100, 1);
    EXPECT_GT(busy.waits, 100);
    EXPECT_GT(busy.pulses, 600);
    EXPECT_GT(handlerCalls, 600);
    engine::Application::reset();
}

}  // namespace
