/*
 * Steps the shared TweenManager by hand and checks the life of tweens and sequences: start, delay,
 * loops, completion, killing and re-aiming. Tweens begin as handles from the factory functions,
 * get their options by chained setters, and do their work in the manager's update, which takes a
 * scaled and an unscaled delta. Handles may outlive their tweens, so several tests use them after
 * the end. Since the manager is one instance for the whole program, the fixture empties it after
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "tests/engine/tween/FakeTargets.h"

using namespace tweentest;
using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;
namespace tween = engine::tween;

namespace {

// A step that float adds up exactly, so positions land on the planned times.
constexpr float kStep = 0.125f;

class Tweens : public ::testing::Test {
protected:
    // Kills without completing: the lambdas of leftover tweens refer to locals of the test body,
    // which are gone by now, so their callbacks must not run.
    void TearDown() override { TweenManager::instance().killAll(); }

    static void run(int steps, float dt = kStep) {
        for (int i = 0; i < steps; ++i) TweenManager::instance().update(dt, dt);
    }
    // Scaled delta zero with a real unscaled one, as in a paused game.
    static void runPaused(int steps, float dt = kStep) {
        for (int i = 0; i < steps; ++i) TweenManager::instance().update(0, dt);
    }
    static Tween linear(Tween t) { return t.setEase(Ease::Linear); }
};

// Counts the callbacks of one tween. The lambdas hold this, so a Counter must stay at its address
// for as long as the tween may call back; resetting it by assignment, as the kill test does, is
// fine.
struct Counter {
    int starts = 0, updates = 0, completes = 0;
    template <class Handle>
    Handle& watch(Handle& h) {
        return h.onStart([this] { ++starts; }).onUpdate([this] { ++updates; }).onComplete([this] { ++completes; });
    }
};

}  // namespace

TEST_F(Tweens, SequencePlacesAppendJoinInsertIntervalAndCallbacks) {
    FakeTransform a;
    FakeImage img;
    int stepNo = 0;
    std::vector<std::pair<std::string, int>> fired;
    // name is copied because the returned lambda outlives this call, while stepNo is held by
    // reference so that it is read when the callback fires.
    auto record = [&](std::string name) { return [&fired, &stepNo, name] { fired.emplace_back(name, stepNo); }; };

    // append places an item at the end of the sequence and join at the start time of the item
    // placed last, whatever kind that is: the final join follows a callback inserted at 0.5, so
    // the fade starts there and not with the last appended item. Inserted items stay inside the
    // existing span, so the length remains 0.5 + 0.25 + 0.25 = 1.
    Sequence s = tween::sequence();
    s.append(linear(tween::scale(a, 2.0f, 0.5f)))                         // 0 .. 0.5
        .join(linear(tween::fill(img, 1.0f, 0.25f)))                      // 0 .. 0.25
        .append(linear(tween::moveLocal(a, Vec3{4, 0, 0}, 0.25f)))        // 0.5 .. 0.75
        .appendInterval(0.25f)                                            // 0.75 .. 1
        .appendCallback(record("end"))                                    // 1
        .insert(0.25f, linear(tween::rotate(a, Vec3{0, 0, 90}, 0.25f)))   // 0.25 .. 0.5
        .insertCallback(0.5f, record("half"))                             // 0.5
        .join(linear(tween::fade(img, 0.0f, 0.25f)))                      // 0.5 .. 0.75
        .insertCallback(0, record("begin"))
        .onComplete(record("done"));
    EXPECT_EQ(s.length(), 1.0f);

    auto at = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            // Raised before the update, so that a callback records the number of the step it fires
            // in.
            ++stepNo;
            run(1);
        }
    };
    at(1);  // 0.125
    // After 0.125 s the scale is a quarter of the way from 1 to 2 and the fill halfway, while the
    // rotation, placed at 0.25, has not begun.
    EXPECT_FLOAT_EQ(a.localScale().x, 1.25f);
    EXPECT_FLOAT_EQ(img.fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(a.localEulerAngles().z, 0);
    at(1);  // 0.25: the move starts only at 0.5 and reads its start value then
    a.setLocalPosition(Vec3{1, 0, 0});
    at(1);  // 0.375
    EXPECT_FLOAT_EQ(a.localEulerAngles().z, 45);
    EXPECT_FLOAT_EQ(img.fillAmount(), 1);
    at(2);  // 0.625
    EXPECT_FLOAT_EQ(a.localScale().x, 2);
    EXPECT_FLOAT_EQ(a.localEulerAngles().z, 90);
    // Halfway from the 1 set above to 4. Had the start been read when the tween was made, this
    // would be halfway from 0, which is 2.
    EXPECT_FLOAT_EQ(a.localPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(img.color().a, 0.5f);
    at(1);  // 0.75
    EXPECT_FLOAT_EQ(a.localPosition().x, 4);
    EXPECT_TRUE(s.isActive());
    at(2);  // 1.0
    EXPECT_FALSE(s.isActive());
    // Steps are 0.125 s, so 0.5 is step 4 and 1.0 is step 8. The callback at time 0 fires in the
    // first step, and a callback at the very end comes before onComplete.
    const std::vector<std::pair<std::string, int>> expected{{"begin", 1}, {"half", 4}, {"end", 8}, {"done", 8}};
    EXPECT_EQ(fired, expected);
}

TEST_F(Tweens, ValueLoopsRestartYoyoAndEndless) {
    // The number in a field name is the time in thousandths of a second at which v is read.
    struct Case {
        int loops;
        LoopType type;
        float at625, at1000, at1250;
        bool activeAfter;
        int completes;
    };
    const Case cases[] = {
        {2, LoopType::Restart, 0.25f, 1, 1, false, 1},
        {2, LoopType::Yoyo, 0.75f, 0, 0, false, 1},
        {-1, LoopType::Yoyo, 0.75f, 0, 0.5f, true, 0},
        {-1, LoopType::Restart, 0.25f, 0, 0.5f, true, 0},
    };
    for (const Case& c : cases) {
        float v = 0;
        int completes = 0;
        Tween t = linear(tween::to([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f))
                      .setLoops(c.loops, c.type)
                      .onComplete([&] { ++completes; });
        run(2);
        EXPECT_FLOAT_EQ(v, 0.5f);
        run(3);
        // One loop lasts 0.5 s, so 0.625 is a quarter into the second: 0.25 going forward again,
        // 0.75 on the way back.
        EXPECT_FLOAT_EQ(v, c.at625) << c.loops;
        run(3);
        // On the boundary at 1.0 a finite tween keeps its last value, 1 for Restart and 0 for
        // Yoyo, while an endless one already shows the start of its third loop, which is 0 for
        // both types.
        EXPECT_FLOAT_EQ(v, c.at1000) << c.loops;
        run(2);
        EXPECT_FLOAT_EQ(v, c.at1250) << c.loops;
        EXPECT_EQ(t.isActive(), c.activeAfter);
        EXPECT_EQ(completes, c.completes);
        // The endless rows would otherwise go on writing to v, which belongs to this pass of the
        // loop.
        t.kill();
    }
}

TEST_F(Tweens, SequenceRestartRewindsItemsAndYoyoPlaysBack) {
    for (const LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        FakeTransform a;
        int calls = 0;
        // Both scale items act on one property, the second starting from the 2 that the first
        // leaves. A restart therefore has to put back the start value of the first, or loop two
        // would begin at 3.
        Sequence s = tween::sequence()
                         .append(linear(tween::scale(a, 2.0f, 0.25f)))
                         .append(linear(tween::scale(a, 3.0f, 0.25f)))
                         .join(linear(tween::moveLocalX(a, 4.0f, 0.25f)))
                         .appendCallback([&] { ++calls; })
                         .setLoops(2, type);
        run(2);
        EXPECT_FLOAT_EQ(a.localScale().x, 2);
        run(2);  // 0.5: a restart is already back at the start of loop two
        EXPECT_FLOAT_EQ(a.localScale().x, type == LoopType::Restart ? 1 : 3);
        EXPECT_EQ(calls, 1);
        run(1);  // 0.625
        // Loop two is half into its first quarter second: Restart goes from 1 to 2 again, Yoyo
        // goes back from 3 to 2.
        EXPECT_FLOAT_EQ(a.localScale().x, type == LoopType::Restart ? 1.5f : 2.5f);
        EXPECT_FLOAT_EQ(a.localPosition().x, type == LoopType::Restart ? 0 : 2) << "items not reached yet are rewound";
        run(2);  // 0.875
        EXPECT_FLOAT_EQ(a.localScale().x, type == LoopType::Restart ? 2.5f : 1.5f);
        run(1);
        EXPECT_FLOAT_EQ(a.localScale().x, type == LoopType::Restart ? 3 : 1);
        // Playing backwards does not fire the callback a second time, so Yoyo stays at one call.
        EXPECT_EQ(calls, type == LoopType::Restart ? 2 : 1);
        EXPECT_FALSE(s.isActive());
    }
}

TEST_F(Tweens, EndlessBlinkSequenceAfterDelayKeepsLooping) {
    FakeImage img;
    int loopsSeen = 0;
    Sequence s = tween::sequence()
                     .append(linear(tween::fade(img, 0.0f, 0.25f)))
                     .append(linear(tween::fade(img, 1.0f, 0.25f)))
                     .appendCallback([&] { ++loopsSeen; })
                     .setDelay(0.5f)
                     .setLoops(-1);
    // Three steps are 0.375 s, still inside the 0.5 s delay, so the sequence is active but not yet
    // playing.
    run(3);
    EXPECT_FLOAT_EQ(img.color().a, 1);
    EXPECT_FALSE(s.isPlaying());
    run(2);  // the delay ends with step 4
    EXPECT_FLOAT_EQ(img.color().a, 0.5f);
    EXPECT_TRUE(s.isPlaying());
    // The fifth step was the first of loop one. 39 more make 40, and at 4 steps a loop that ends
    // exactly on the tenth callback.
    run(4 * 10 - 1);  // ten loops since the delay ended
    EXPECT_EQ(loopsSeen, 10);
    EXPECT_TRUE(s.isActive());
}

TEST_F(Tweens, KillByHandleTargetAndAllWithAndWithoutCompletion) {
    FakeTransform a, b;
    Counter ca, cb;
    // Two steps take both scales a quarter of the way from 1 to 3, so a killed tween leaves 1.5
    // behind and a completed one leaves 3.
    auto start = [&] {
        Tween ta = linear(tween::scale(a, 3.0f, 1.0f));
        Tween tb = linear(tween::scale(b, 3.0f, 1.0f));
        ca.watch(ta);
        cb.watch(tb);
        run(2);
        return std::pair{ta, tb};
    };
    auto reset = [&] {
        a.setLocalScale(Vec3::one());
        b.setLocalScale(Vec3::one());
        ca = cb = Counter{};
    };

    auto [ta, tb] = start();
    ta.kill();
    EXPECT_FALSE(ta.isActive());
    EXPECT_FLOAT_EQ(a.localScale().x, 1.5f);
    EXPECT_EQ(ca.completes, 0);
    // Killing with completion jumps to the end value and fires onComplete at once; the later steps
    // must not fire it again.
    tb.kill(true);
    EXPECT_FLOAT_EQ(b.localScale().x, 3);
    EXPECT_EQ(cb.completes, 1);
    run(4);
    EXPECT_EQ(cb.completes, 1);

    reset();
    start();
    EXPECT_EQ(TweenManager::instance().killTarget(a), 1);
    EXPECT_EQ(TweenManager::instance().activeCount(), 1);
    EXPECT_EQ(TweenManager::instance().killTarget(b, true), 1);
    EXPECT_EQ(ca.completes, 0);
    EXPECT_EQ(cb.completes, 1);
    EXPECT_FLOAT_EQ(a.localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(b.localScale().x, 3);

    for (const bool complete : {false, true}) {
        reset();
        start();
        FakeTransform c;
        Sequence targeted = tween::sequence().append(tween::scale(c, 2.0f, 1.0f)).setTarget(c);
        // Three are the two tweens and the sequence; the scale inside the sequence is not counted
        // on its own.
        EXPECT_EQ(TweenManager::instance().killAll(complete), 3);
        EXPECT_EQ(TweenManager::instance().activeCount(), 0);
        EXPECT_FALSE(targeted.isActive());
        // The sequence has no Counter, so at most the two watched tweens add up here.
        EXPECT_EQ(ca.completes + cb.completes, complete ? 2 : 0);
        EXPECT_FLOAT_EQ(a.localScale().x, complete ? 3 : 1.5f);
        // The sequence has not had a single update yet, and completing it must still carry its
        // item to the end.
        EXPECT_FLOAT_EQ(c.localScale().x, complete ? 2 : 1);
    }

    FakeTransform d;
    Sequence held = tween::sequence().append(tween::scale(d, 2.0f, 1.0f)).setTarget(d);
    EXPECT_EQ(TweenManager::instance().killTarget(d), 1) << "a sequence is found by its own target";
    EXPECT_FALSE(held.isActive());
}

TEST_F(Tweens, KillFromInsideCallbacksAndHandlesAfterTheEnd) {
    float v = 0;
    Tween self;
    // The lambda refers to the variable self, which is assigned before the first update, so the
    // tween can kill itself from its own callback.
    self = tween::to([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).onUpdate([&] { self.kill(); });
    Tween other = tween::to([&] { return v; }, [&](float) {}, 1.0f, 1.0f);
    // Zero length makes this tween complete in the very next pass, so killAll runs while the
    // manager is still walking through its tweens.
    Tween killer = tween::to([] { return 0.0f; }, [](float) {}, 1.0f, 0.0f).onComplete([&] {
        TweenManager::instance().killAll();
    });
    run(1);
    EXPECT_FALSE(self.isActive());
    EXPECT_FALSE(other.isActive());
    EXPECT_FALSE(killer.isActive());

    // A finished tween's slot is reused; the old handle must not reach the new tween.
    Tween done = tween::to([] { return 0.0f; }, [](float) {}, 1.0f, 0.0f);
    run(1);
    EXPECT_FALSE(done.isActive());
    float w = 0;
    Tween fresh = tween::to([&] { return w; }, [&](float x) { w = x; }, 1.0f, 1.0f);
    // If these calls reached the new tween, the delay of 5 s would keep w from arriving, the
    // endless loop would keep it active, and completion would run FAIL.
    done.setDelay(5).setLoops(-1).onComplete([] { FAIL(); });
    done.kill(true);
    EXPECT_FALSE(done.changeEndValue(2.0f));
    EXPECT_TRUE(fresh.isActive());
    // Eight steps are the full second, so fresh must have run with its own settings, untouched by
    // the calls above.
    run(8);
    EXPECT_FLOAT_EQ(w, 1);
    EXPECT_FALSE(fresh.isActive());
}

TEST_F(Tweens, UnscaledTweensRunAtTimeScaleZeroScaledOnesWait) {
    FakeTransform paused, ui;
    Counter scaledCalls;
    Tween scaled = linear(tween::scale(paused, 2.0f, 0.5f));
    scaledCalls.watch(scaled);
    bool popped = false;
    linear(tween::scale(ui, 2.0f, 0.5f)).setUnscaled().setDelay(0.25f).onComplete([&] { popped = true; });
    // Four steps are 0.5 s of real time: 0.25 of delay and then half of the 0.5 s tween. The two
    // steps after that complete it.
    runPaused(4);
    EXPECT_FLOAT_EQ(ui.localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(paused.localScale().x, 1);
    runPaused(2);
    EXPECT_TRUE(popped);
    EXPECT_FLOAT_EQ(paused.localScale().x, 1);
    EXPECT_EQ(scaledCalls.completes, 0);
    run(2);
    // Two scaled steps are half of the duration, so the paused time was not made up for.
    EXPECT_FLOAT_EQ(paused.localScale().x, 1.5f);
}

TEST_F(Tweens, DestroyedTargetEndsTweenQuietlyAndSequenceSkipsIt) {
    FakeTransform gone, stays;
    Counter calls;
    Tween alone = tween::move(gone, Vec3{1, 1, 0}, 1.0f);
    calls.watch(alone);
    FakeTransform goneInSeq;
    bool seqDone = false;
    Sequence s = tween::sequence()
                     .append(linear(tween::scale(goneInSeq, 2.0f, 0.5f)))
                     .join(linear(tween::scale(stays, 2.0f, 0.5f)))
                     .onComplete([&] { seqDone = true; });
    run(2);
    // Write counts are taken before the targets go, so any later write to a destroyed object would
    // show.
    const int writes = gone.writes;
    const int seqWrites = goneInSeq.writes;
    gone.destroy();
    goneInSeq.destroy();
    run(1);
    EXPECT_FALSE(alone.isActive());
    // Only the sequence is left. It stays active because one of its two items still has a living
    // target.
    EXPECT_EQ(TweenManager::instance().activeCount(), 1);
    run(1);
    EXPECT_EQ(gone.writes, writes);
    EXPECT_EQ(goneInSeq.writes, seqWrites);
    EXPECT_EQ(calls.completes, 0);
    // The two updates from before the destruction remain the total, and onComplete is not called
    // either: the tween ends without any callback.
    EXPECT_EQ(calls.updates, 2);
    EXPECT_FLOAT_EQ(stays.localScale().x, 2);
    // The sequence keeps its full 0.5 s and completes as usual, although one item was skipped.
    EXPECT_TRUE(seqDone);
    EXPECT_FALSE(s.isActive());
}

TEST_F(Tweens, EndValueChangedWhileRunning) {
    float v = 0;
    auto make = [&] { return linear(tween::to([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)); };

    Tween snap = make();
    run(4);
    EXPECT_FLOAT_EQ(v, 5);
    // The last argument makes the current value the new start. One second later, half of the 2 s,
    // v is halfway between 5 and 20, at 12.5.
    ASSERT_TRUE(snap.changeEndValue(20.0f, 2.0f, true));  // from 5 to 20 over 2 s
    run(8);
    EXPECT_FLOAT_EQ(v, 12.5f);
    run(8);
    EXPECT_FLOAT_EQ(v, 20);
    EXPECT_FALSE(snap.isActive());

    v = 0;
    Tween keep = make();
    run(4);
    ASSERT_TRUE(keep.changeEndValue(20.0f));  // restarts from the old start, same duration
    run(4);
    // Without that argument the tween runs again from 0, so half of its one second gives 10, not a
    // point between 5 and 20.
    EXPECT_FLOAT_EQ(v, 10);

    engine::LogCapture log;
    // The tween animates a float, so a Vec3 end value is refused with false and an error in the
    // log.
    EXPECT_FALSE(keep.changeEndValue(Vec3{1, 2, 3}));
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "type"));
}

TEST_F(Tweens, SpeedBasedDurationAndReaimFromCurrentPosition) {
    FakeTransform chaser;
    bool arrived = false;
    // With setSpeedBased the 2.0f is units per second, not seconds: 4 units take 2 s, and one
    // second covers 2 of them.
    Tween chase =
        linear(tween::move(chaser, Vec3{4, 0, 0}, 2.0f)).setSpeedBased().onComplete([&] { arrived = true; });
    run(8);
    EXPECT_FLOAT_EQ(chaser.position().x, 2);
    chase.changeEndValue(Vec3{2, 3, 0}, true);  // 3 units more at 2 units per second
    run(11);
    EXPECT_FALSE(arrived);
    // The new leg takes 3 / 2 = 1.5 s, which is 12 steps; after 11 of them y is 2.75, and the
    // twelfth arrives.
    EXPECT_FLOAT_EQ(chaser.position().y, 3 * (11 * kStep) / 1.5f);
    run(1);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(chaser.position(), (Vec3{2, 3, 0}));

    // A pursuit re-aimed at a moving target on every step arrives once it stops.
    FakeTransform hero, fx;
    hero.setPosition(Vec3{5, 0, 0});
    bool caught = false;
    Tween flight = tween::move(fx, hero.position(), 2).setSpeedBased().onComplete([&] { caught = true; });
    // Set apart from the line above because the lambda uses flight, which has to be assigned
    // first. Re-aiming by speed shortens the duration along with the gap, until the rest fits into
    // one step.
    flight.onUpdate([&] { flight.changeEndValue(hero.position(), true); });
    for (int i = 0; i < 16; ++i) {
        // The hero moves 0.125 a step, which is 1 unit per second, and stops at x = 7 after the 16
        // steps.
        hero.setPosition(hero.position() + Vec3{0.125f, 0, 0});
        run(1);
    }
    EXPECT_FALSE(caught);
    run(40);
    EXPECT_TRUE(caught);
    EXPECT_EQ(fx.position(), hero.position());
}

TEST_F(Tweens, DelayStartsLateAndReadsTheStartValueThen) {
    float v = 0;
    Counter calls;
    Tween t = linear(tween::to([&] { return v; }, [&](float x) { v = x; }, 10.0f, 0.5f)).setDelay(0.25f);
    calls.watch(t);
    run(1);
    EXPECT_EQ(calls.starts, 0);
    EXPECT_TRUE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    // Written during the delay. The tween must read its start after the delay, so it runs from 6
    // to 10 and shows 8 halfway.
    v = 6;
    run(1);
    // The second step uses up the 0.25 s delay, so onStart fires here and v still holds its start
    // value.
    EXPECT_EQ(calls.starts, 1);
    EXPECT_FLOAT_EQ(v, 6);
    run(2);
    EXPECT_FLOAT_EQ(v, 8);
    run(2);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(calls.starts, 1);
    EXPECT_EQ(calls.completes, 1);
}

TEST_F(Tweens, ZeroLengthTweenCompletesOnTheNextPassNeverInsideItsMaker) {
    int completes = 0;
    // A tween made inside a completion callback waits for the next pass. That gives one completion
    // per update, 1 + 3 = 4, instead of a loop that does not return.
    std::function<void()> restart = [&] {
        tween::to([] { return 0.0f; }, [](float) {}, 1.0f, 0.0f).onComplete([&] {
            ++completes;
            restart();  // a charge cycle that restarts itself at once must not spin
        });
    };
    restart();
    EXPECT_EQ(completes, 0);
    run(1);
    EXPECT_EQ(completes, 1);
    run(3);
    EXPECT_EQ(completes, 4);
    // One tween is still waiting, and its callback refers to completes and restart, so it is
    // removed while both are alive.
    TweenManager::instance().killAll();
}

TEST_F(Tweens, SequenceRefusesWhatItCannotHold) {
    engine::LogCapture log;
    FakeTransform a;
    Sequence s = tween::sequence();
    Tween t = tween::scale(a, 2.0f, 0.5f);
    s.append(t);
    // A tween that already belongs to a sequence is refused, as is the sequence itself on the next
    // line; neither changes the length.
    s.append(t);
    s.append(s);
    EXPECT_EQ(s.length(), 0.5f);
    Tween running = tween::scale(a, 2.0f, 0.5f);
    run(1);
    // A tween that has already been updated is refused as well, and goes on running by itself.
    s.append(running);
    EXPECT_TRUE(running.isActive());
    EXPECT_EQ(s.length(), 0.5f);
    // At least one log entry for each of the three refusals.
    EXPECT_GE(log.entries().size(), 3u);
}
