/*
 * Checks named timers, delayed destroy and timed routines against the scaled and the real clock.
 * Timers are armed on a component and run later from the frame loop, never inside the arming call.
 * Tests use runFrame when the length of one frame matters, and advance when time should pass in
 * many short frames. The fixture supplies one object with a bare component, and tests add their
 * own behaviours where they need routines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "tests/engine/app/EngineFixture.h"

namespace {

using engine::SceneObject;

// Adds nothing of its own; it only gives the tests a component to arm timers on.
struct Plain : engine::Behaviour {};

class TimersTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = &SceneObject::create("owner");
        owner = &object->addComponent<Plain>();
    }

    // Neither pointer owns anything. Both refer to an object created anew for each test, and a
    // test that destroys it must not use them afterwards.
    SceneObject* object = nullptr;
    Plain* owner = nullptr;
};

TEST_F(TimersTest, RepeatingTimerRunsOnceForEveryElapsedPeriod) {
    int calls = 0;
    owner->invokeRepeating("tick", 0.1f, 0.1f, [&] { ++calls; });
    runner.loop().runFrame(0.05f);
    EXPECT_EQ(calls, 0);
    runner.loop().runFrame(0.5f);  // 0.55 s: due at 0.1 .. 0.5
    EXPECT_EQ(calls, 5);
    // The total is now 0.65 s and only the call due at 0.6 is new. Due times stay on the 0.1 grid
    // and do not restart from the long frame.
    runner.loop().runFrame(0.1f);
    EXPECT_EQ(calls, 6);
    EXPECT_TRUE(owner->isInvoking("tick"));
}

TEST_F(TimersTest, DueNowRunsInThisFramesTimerPassNeverInsideTheCall) {
    int calls = 0;
    owner->invokeRepeating("now", 0, 1, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    runner.step();
    EXPECT_EQ(calls, 1);
    // The next call is due a whole second later, so a second short frame adds nothing.
    runner.step();
    EXPECT_EQ(calls, 1);
}

TEST_F(TimersTest, OneShotReArmedFromItsCallbackRunsOncePerFrame) {
    int calls = 0;
    // Named as a std::function so that the callback can arm itself again; it captures the variable
    // by reference.
    std::function<void()> again = [&] {
        ++calls;
        // A timer armed during the pass waits for the next frame. If it ran in the same pass, a
        // zero delay would loop forever.
        owner->invoke("again", 0, again);
    };
    owner->invoke("again", 0, again);
    runner.step();
    runner.step();
    runner.loop().runFrame(1.0f);  // a long frame is still one call
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(owner->isInvoking("again"));
}

TEST_F(TimersTest, CancelByNameDropsEveryTimerOfThatNameOnly) {
    int a = 0;
    int b = 0;
    owner->invoke("a", 0.1f, [&] { ++a; });
    // A second timer under the same name: arming it does not replace the first, and the cancel has
    // to drop both.
    owner->invokeRepeating("a", 0.2f, 0.1f, [&] { ++a; });
    owner->invoke("b", 0.1f, [&] { ++b; });
    owner->cancelInvoke("a");
    EXPECT_FALSE(owner->isInvoking("a"));
    EXPECT_TRUE(owner->isInvoking("b"));
    runner.advance(0.5f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // Without a name this asks about any timer at all. The one-shot "b" has run and is gone, so
    // none is left.
    EXPECT_FALSE(owner->isInvoking());

    owner->invokeRepeating("c", 0.1f, 0.1f, [&] { ++a; });
    owner->invoke("d", 0.1f, [&] { ++a; });
    // Without a name the cancel drops them all, whether repeating or one-shot.
    owner->cancelInvoke();
    runner.advance(0.5f);
    EXPECT_EQ(a, 0);
}

TEST_F(TimersTest, CancellingFromTheCallbackStopsTheCatchUp) {
    int calls = 0;
    owner->invokeRepeating("tick", 0.1f, 0.1f, [&] {
        // The one-second frame owes about ten calls. The timer pass must notice the cancel between
        // two of them, so it stops at 2.
        if (++calls == 2) owner->cancelInvoke("tick");
    });
    runner.loop().runFrame(1.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimersTest, RunWhileInactiveOrDisabledAndDieQuietlyWithTheirObject) {
    int calls = 0;
    // Neither hiding the object nor disabling the component holds a timer back, unlike a routine
    // bound to the active object.
    object->setActive(false);
    owner->setEnabled(false);
    owner->invoke("hidden", 0.1f, [&] { ++calls; });
    runner.advance(0.2f);
    EXPECT_EQ(calls, 1);

    auto& doomed = SceneObject::create("doomed").addComponent<Plain>();
    doomed.invokeRepeating("tick", 0, 0.01f, [&] { ++calls; });
    // The timer is due at once, but no frame has run yet. Destroying the object drops it, so the
    // count stays at 1.
    engine::destroy(doomed.sceneObject());
    EXPECT_FALSE(doomed.isInvoking());
    runner.advance(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimersTest, NothingRunsOnTheScaledClockAtTimeScaleZero) {
    struct Waiter : engine::Behaviour {
        int scaled = 0;
        int real = 0;
        engine::Routine scaledWait() {
            co_await engine::waitSeconds(0.1f);
            ++scaled;
        }
        engine::Routine realWait() {
            co_await engine::waitRealtime(0.1f);
            ++real;
        }
    };
    auto& waiter = object->addComponent<Waiter>();
    int timer = 0;
    engine::Time::setTimeScale(0);
    owner->invoke("later", 0.1f, [&] { ++timer; });
    waiter.startRoutine(waiter.scaledWait());
    waiter.startRoutine(waiter.realWait());
    // A full real second passes while the scaled clock stands still, so only the real-time wait
    // ends.
    runner.advance(1);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(waiter.scaled, 0);
    EXPECT_EQ(waiter.real, 1);

    engine::Time::setTimeScale(1);
    // The scaled waits were held, not lost. They still need their full 0.1 s, since the second at
    // scale zero counted for nothing.
    runner.advance(0.2f);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(waiter.scaled, 1);
}

TEST_F(TimersTest, RealTimeDelaysFireAtTimeScaleZeroWhileTheirPanelIsHidden) {
    // A closing sequence: hide the panel at once, finish 0.5 s later on real time.
    struct Closer : engine::Behaviour {
        std::vector<std::string> steps;
        engine::Routine close() {
            // Hides its own object before the first wait, so the routine lasts only if it was
            // started to live until destroyed.
            sceneObject().setActive(false);
            co_await engine::waitRealtime(0.5f);
            steps.push_back("masks hidden");
        }
    };
    auto& closer = object->addComponent<Closer>();
    engine::Time::setTimeScale(0);
    int realCalls = 0;
    owner->invokeRealtime("shrink", 0.25f, [&] { ++realCalls; });
    owner->invokeRealtime("dropped", 0.25f, [&] { ++realCalls; });
    owner->cancelInvoke("dropped");
    EXPECT_TRUE(owner->isInvoking("shrink"));
    // Runs up to the wait right away, so the panel is already hidden on the next line.
    closer.startRoutine(closer.close(), engine::RoutineLife::UntilDestroyed);
    ASSERT_FALSE(object->activeSelf());
    const auto hiddenStart = closer.startRoutine(closer.close());
    EXPECT_FALSE(hiddenStart) << "a routine bound to the shown panel is refused while it is hidden";

    // Real time reaches 0.2, then 0.3, then 0.6 s, which passes the 0.25 s timer in the second
    // advance and the 0.5 s wait in the third.
    runner.advance(0.2f);
    EXPECT_EQ(realCalls, 0);
    runner.advance(0.1f);
    EXPECT_EQ(realCalls, 1);
    EXPECT_FALSE(owner->isInvoking());
    runner.advance(0.3f);
    EXPECT_EQ(closer.steps, std::vector<std::string>{"masks hidden"});
}

TEST_F(TimersTest, RoutinesThatLastUntilDestroyedSurviveHidingButNotDestroy) {
    struct Looper : engine::Behaviour {
        // The counter lives in the test and not in the component, so it can still be read after
        // the object is destroyed.
        explicit Looper(int& ticks) : ticks_(ticks) {}
        engine::Routine tick() {
            for (;;) {
                // Waits before counting, so starting the routine adds nothing and each tick stands
                // for one frame.
                co_await engine::nextFrame();
                ++ticks_;
            }
        }
        int& ticks_;
    };
    int lastingTicks = 0;
    int boundTicks = 0;
    auto& lasting = object->addComponent<Looper>(lastingTicks);
    auto& bound = object->addComponent<Looper>(boundTicks);
    lasting.startRoutine(lasting.tick(), engine::RoutineLife::UntilDestroyed);
    bound.startRoutine(bound.tick());
    runner.step();
    object->setActive(false);
    runner.step();
    // Both counted the first frame, but only the lasting routine counted the one after hiding.
    EXPECT_EQ(lastingTicks, 2);
    EXPECT_EQ(boundTicks, 1);
    engine::destroy(*object);
    runner.step();
    runner.step();
    EXPECT_EQ(lastingTicks, 2) << "destroy ends it";
}

TEST_F(TimersTest, DelayedDestroyUsesTheScaledClock) {
    // The reference does not keep the object alive; it turns false once the object is gone.
    engine::Ref<SceneObject> target(SceneObject::create("fx"));
    engine::destroy(*target, 0.5f);
    runner.advance(0.45f);
    EXPECT_TRUE(target);
    runner.advance(0.1f);
    EXPECT_FALSE(target);
}

TEST_F(TimersTest, ARepeatingTimerNeedsAPositivePeriod) {
    engine::LogCapture log;
    // With a period of zero the due time would never move on, and catching up within a frame could
    // not end. The timer is refused with an error instead of being armed.
    owner->invokeRepeating("bad", 0, 0, [] {});
    EXPECT_FALSE(owner->isInvoking("bad"));
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "period"));
}

}  // namespace
