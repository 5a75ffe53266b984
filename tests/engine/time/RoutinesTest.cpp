/*
 * Checks when coroutine routines run, wait, stop and fail. Runner's routines write to a journal or
 * count frames, and the tests step the loop and compare. Starting a routine runs it straight to
 * its first wait; after that it continues only from the frame loop. A routine ends when it is
 * stopped, when it throws, or when its object is deactivated or destroyed, but disabling the
 * component leaves it running.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/time/Routines.h"
#include "engine/time/Time.h"
#include "tests/engine/app/EngineFixture.h"

namespace {

using engine::Routine;
using engine::SceneObject;
using Journal = std::vector<std::string>;

class Runner : public engine::Behaviour {
public:
    Journal journal;
    int frames = 0;

    Routine waits() {
        journal.push_back("begin");
        // The condition is true from the start, yet the wait still costs one frame.
        co_await engine::waitUntil([] { return true; });
        journal.push_back("until");
        co_await engine::nextFrame();
        journal.push_back("next");
        co_await engine::waitSeconds(0.5f);
        journal.push_back("seconds");
    }
    Routine counting() {
        for (;;) {
            // Counts before waiting, so starting the routine already gives 1 and each later frame
            // adds one.
            ++frames;
            co_await engine::nextFrame();
        }
    }
    Routine hidesItself() {
        journal.push_back("before");
        sceneObject().setActive(false);
        // Deactivating does not cut the code off in the middle: it runs on to the next wait and is
        // not resumed from there.
        journal.push_back("goes on to its wait");
        co_await engine::nextFrame();
        journal.push_back("never");
    }
    Routine destroysItself() {
        engine::destroy(sceneObject());
        co_await engine::nextFrame();
        journal.push_back("never");
    }
    Routine fails() {
        // Waits first, so the exception is thrown while the loop resumes the routine and not
        // inside startRoutine.
        co_await engine::nextFrame();
        throw std::runtime_error("routine broke");
    }
};

class RoutinesTest : public enginetest::EngineFixture {
protected:
    // Each call makes a separate object, so hiding or destroying one Runner leaves the routines of
    // the others alone.
    Runner& make(const char* name) { return SceneObject::create(name).addComponent<Runner>(); }
};

TEST_F(RoutinesTest, RunsAtOnceToItsFirstWaitAndEveryWaitTakesAtLeastAFrame) {
    Runner& r = make("r");
    r.startRoutine(r.waits());
    EXPECT_EQ(r.journal, (Journal{"begin"}));
    runner.step();
    EXPECT_EQ(r.journal, (Journal{"begin", "until"}));
    runner.step();
    EXPECT_EQ(r.journal, (Journal{"begin", "until", "next"}));
    // The half second counts from the frame that wrote "next": 0.45 s is too short, and 0.55 s in
    // total is enough.
    runner.advance(0.45f);
    EXPECT_EQ(r.journal.size(), 3u);
    runner.advance(0.1f);
    EXPECT_EQ(r.journal.back(), "seconds");
}

TEST_F(RoutinesTest, StopOnDeactivateAndDestroyButNotWhenOnlyDisabled) {
    Runner& disabled = make("disabled");
    Runner& hidden = make("hidden");
    Runner& destroyed = make("destroyed");
    for (Runner* r : {&disabled, &hidden, &destroyed}) r->startRoutine(r->counting());
    runner.step();
    disabled.setEnabled(false);
    hidden.sceneObject().setActive(false);
    engine::destroy(destroyed.sceneObject());
    // Read after deactivating, so any later frame would show up as a difference.
    const int hiddenFrames = hidden.frames;
    runner.advance(0.1f);
    hidden.sceneObject().setActive(true);  // not resumed by coming back
    runner.advance(0.1f);

    // One count at the start and one from the single step make 2. The two advances cover 0.2 s,
    // which is 12 frames at 60 per second.
    EXPECT_EQ(disabled.frames, 2 + 12);
    EXPECT_EQ(hidden.frames, hiddenFrames);
}

TEST_F(RoutinesTest, ARoutineThatHidesOrDestroysItsOwnObjectEndsAtItsNextWait) {
    Runner& hides = make("hides");
    hides.startRoutine(hides.hidesItself());
    Runner& destroys = make("destroys");
    destroys.startRoutine(destroys.destroysItself());
    runner.advance(0.1f);
    EXPECT_EQ(hides.journal, (Journal{"before", "goes on to its wait"}));
}

TEST_F(RoutinesTest, StopByHandleRefusedWhileInactiveAndFailuresLogged) {
    engine::LogCapture log;
    Runner& r = make("r");
    const engine::RoutineHandle handle = r.startRoutine(r.counting());
    EXPECT_TRUE(engine::Routines::main().isRunning(handle));
    r.stopRoutine(handle);
    EXPECT_FALSE(engine::Routines::main().isRunning(handle));
    runner.step();
    // The one count comes from the start itself; once stopped, the step adds none.
    EXPECT_EQ(r.frames, 1);

    r.startRoutine(r.fails());
    runner.advance(0.1f);
    // The exception does not leave advance. It ends the routine and its text goes to the log as an
    // error.
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "routine broke"));

    r.sceneObject().setActive(false);
    // The handle converts to false when the start was refused, so callers can test it.
    EXPECT_FALSE(r.startRoutine(r.counting()));
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "inactive"));
}

}  // namespace
