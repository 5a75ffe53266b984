/*
 * Steps a headless engine and checks the order of its passes, the deltas given to stage handlers,
 * the clocks and the quit request. The order tests share one journal: PassProbe and the stage
 * handlers append names to it, and the test compares the whole list. Time scale, frame count and
 * scene objects are engine-wide, so the tests count on the fixture's reset for a fresh start.
 */
#include "engine/app/FrameLoop.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/time/Time.h"
#include "tests/engine/app/EngineFixture.h"

namespace {

using engine::FrameStage;
using engine::SceneObject;
using Journal = std::vector<std::string>;

class FrameLoopTest : public enginetest::EngineFixture {
protected:
    // Recorders keep a reference to this list. The base fixture resets the engine in TearDown,
    // before members are destroyed, so hooks that run then still have a list to write to.
    Journal journal;
};

// Notes every engine pass it can see from a behaviour.
class PassProbe : public enginetest::Recorder {
public:
    using Recorder::Recorder;

protected:
    void update() override {
        Recorder::update();
        // Arms once, in the first update. From then on the timer and the routine appear only when
        // the loop gets to them, so their place in the journal shows the place of their pass.
        if (!armed_) {
            armed_ = true;
            invoke("timer", 0, [this] { note("timer"); });
            startRoutine(routine());
        }
    }
    engine::Routine routine() {
        // Suspends in the frame that starts the routine, so the note lands one frame later, and
        // only once.
        co_await engine::nextFrame();
        note("routine");
    }

private:
    bool armed_ = false;
};

TEST_F(FrameLoopTest, PassesRunInTheFixedOrder) {
    auto& loop = runner.loop();
    const std::pair<FrameStage, const char*> stages[] = {{FrameStage::Input, "input"},
                                                         {FrameStage::Tweens, "tweens"},
                                                         {FrameStage::AnimationEvents, "animation"},
                                                         {FrameStage::Simulation, "simulation"},
                                                         {FrameStage::Layout, "layout"},
                                                         {FrameStage::Render, "render"}};
    for (const auto& [stage, name] : stages) {
        loop.addStageHandler(stage,
                             [this, name = std::string(name)](float, float) { journal.push_back(name); });
    }
    // The handlers are registered before the probe exists, but the journal is cleared after the
    // first step, so only the order within later frames counts.
    auto& probe = SceneObject::create("probe");
    probe.addComponent<PassProbe>(journal);
    runner.step();  // arms the timer (runs this frame) and the routine (next frame)
    journal.clear();
    runner.step();
    // The destruction is carried out during the next step: onDisable and onDestroy are noted
    // there, after layout.
    engine::destroy(probe);
    // Rendering is off until here. That is why "render" is missing from the first frame in the
    // list and closes the second.
    loop.setRenderEnabled(true);
    runner.step();

    EXPECT_EQ(journal,
              (Journal{"input", "probe.update", "probe.routine", "tweens", "animation", "simulation",
                       "probe.lateUpdate", "layout",
                       // next frame: destroyed before it, so no update; hooks after layout, then render
                       "input", "tweens", "animation", "simulation", "layout", "probe.onDisable",
                       "probe.onDestroy", "render"}));
}

TEST_F(FrameLoopTest, TimerOfTheFirstFrameRunsAfterUpdateAndBeforeLateUpdate) {
    SceneObject::create("probe").addComponent<PassProbe>(journal);
    // Drops the awake and onEnable notes made while the component was added, leaving what the step
    // itself causes.
    journal.clear();
    runner.step();
    EXPECT_EQ(journal, (Journal{"probe.start", "probe.update", "probe.timer", "probe.lateUpdate"}));
}

TEST_F(FrameLoopTest, HandlersGetBothDeltasAndCanRemoveThemselves) {
    auto& loop = runner.loop();
    std::vector<std::pair<float, float>> deltas;
    // Declared before the handler so that the lambda can capture it by reference. It gets its
    // value before the first frame runs.
    engine::FrameLoop::HandlerId id = 0;
    id = loop.addStageHandler(FrameStage::Tweens, [&](float scaled, float unscaled) {
        deltas.emplace_back(scaled, unscaled);
        if (deltas.size() == 2) loop.removeStageHandler(id);
    });
    engine::Time::setTimeScale(0.5f);
    runner.advance(0.1f);
    // At 60 steps a second, 0.1 s is about six frames. Exactly two calls show that removal from
    // inside the running handler took effect.
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_FLOAT_EQ(deltas[0].first, engine::HeadlessRunner::kStep * 0.5f);
    EXPECT_FLOAT_EQ(deltas[0].second, engine::HeadlessRunner::kStep);
}

TEST_F(FrameLoopTest, AdvanceRunsWholeFramesAndUnscaledTimeGoesOnAtScaleZero) {
    engine::Time::setTimeScale(0);
    runner.advance(0.35f);
    // 0.35 s at 60 steps a second is 21 frames. They are counted although the scale of 0 keeps
    // time and deltaTime at 0.
    EXPECT_EQ(engine::Time::frameCount(), 21);
    EXPECT_FLOAT_EQ(engine::Time::time(), 0);
    EXPECT_NEAR(engine::Time::unscaledTime(), 0.35f, 1e-5f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0);
}

TEST_F(FrameLoopTest, QuitIsARequestThatResetClears) {
    EXPECT_FALSE(engine::Application::isQuitRequested());
    engine::Application::quit();
    EXPECT_TRUE(engine::Application::isQuitRequested());
    engine::Application::reset();
    EXPECT_FALSE(engine::Application::isQuitRequested());
}

}  // namespace
