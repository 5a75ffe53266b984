// Keyframed widget clips: curves sampled at a time, states played by name,
// end callbacks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::SceneObject;
namespace w = engine::widgets;

TEST(AnimationCurve, RunsStraightBetweenKeysAndHoldsItsEnds) {
    // Two keys share time 2: the curve stays at 10 up to that point and gives the later key's 4
    // from there on.
    const AnimationCurve curve({{1, 10}, {0, 0}, {2, 10}, {2, 4}});  // unsorted; a jump at 2
    struct Case {
        float time, value;
    };
    const Case cases[] = {{-1, 0}, {0, 0}, {0.25f, 2.5f}, {1, 10}, {1.5f, 10}, {2, 4}, {9, 4}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.evaluate(c.time), c.value) << "at " << c.time;
    EXPECT_FLOAT_EQ(curve.duration(), 2);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().evaluate(1), 0);
}

TEST(AnimationClip, ReadsFromItsFileAndLeavesOutMalformedCurves) {
    // Two of the four curves are malformed, one with an unknown property and one with a key that
    // has no value. They are left out and logged while the rest of the clip loads.
    engine::LogCapture log;
    const auto clip = AnimationClip::parse("UI/Anim/merge", R"({"name": "merge", "loop": true, "curves": [
        {"path": "Map", "property": "rotationZ", "keys": [[0.4, 360], [0, 0]]},
        {"property": "alpha", "keys": [[0, 1], [1.5, 0]]},
        {"property": "colour", "keys": [[0, 1]]},
        {"property": "scaleX", "keys": [[0]]}]})");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "merge");
    EXPECT_TRUE(clip->loop());
    EXPECT_FLOAT_EQ(clip->length(), 1.5f) << "to the last key of any curve";
    ASSERT_EQ(clip->curves().size(), 2u);
    EXPECT_EQ(clip->curves()[0].path, "Map");
    EXPECT_EQ(clip->curves()[0].property, AnimatedProperty::RotationZ);
    // Halfway between the keys at 0 and 0.4, which stand in the file in reverse order.
    EXPECT_FLOAT_EQ(clip->curves()[0].curve.evaluate(0.2f), 180);
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "colour"));
    // The error quotes the offending keys, so the curve can be found in its file.
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "[[0]]"));

    // Empty text, a top level that is not an object, and a clip without curves give no clip at
    // all.
    for (const char* bad : {"", "[]", R"({"curves": []})"})
        EXPECT_EQ(AnimationClip::parse("x", bad), nullptr) << bad;
    EXPECT_EQ(AnimationClip::load("UI/Anim/none"), nullptr);
}

// Builds one cell with a Map child and three clips. A curve with an empty path acts on the object
// that holds the Animator, and a named path on the child of that name.
class AnimatorTest : public enginetest::UiFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, before any widget is made.
        UiFixture::SetUp();
        auto& canvas = w::canvas("Canvas");
        cell = &w::object("Cell", canvas.transform(), {0, 0}, {200, 200});
        w::image("Map", cell->transform(), {0, 0}, {200, 200}, engine::Color::white());
        cell->addComponent<engine::CanvasGroup>();
        animator = &cell->addComponent<Animator>();
        // Along the carousel: small and faded at the ends, full in the middle.
        animator->addClip(std::make_shared<AnimationClip>(
            "scroll", std::vector<engine::PropertyCurve>{
                          {"", AnimatedProperty::ScaleX, AnimationCurve({{0, 0.6f}, {0.5f, 1}, {1, 0.6f}})},
                          {"", AnimatedProperty::Alpha, AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}})},
                          {"Map", AnimatedProperty::PositionY, AnimationCurve({{0, -40}, {1, 40}})},
                      }));
        // The length is given as 0.5, longer than the last key at 0.4, so the clip holds its final
        // pose for a moment before it ends.
        animator->addClip(std::make_shared<AnimationClip>(
            "merge", 0.5f,
            std::vector<engine::PropertyCurve>{
                {"Map", AnimatedProperty::RotationZ, AnimationCurve({{0, 0}, {0.4f, 360}})}}));
        // The final true makes this clip loop.
        animator->addClip(std::make_shared<AnimationClip>(
            "idle",
            std::vector<engine::PropertyCurve>{
                {"", AnimatedProperty::ScaleY, AnimationCurve({{0, 1}, {1, 2}})}},
            true));
        // Keeps the ended states in order, so a test can check both which ones ended and how
        // often.
        animator->onEnd = [this](const std::string& state) { ends.push_back(state); };
    }

    float alpha() const { return cell->getComponent<engine::CanvasGroup>()->alpha(); }

    SceneObject* cell = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> ends;
};

TEST_F(AnimatorTest, AStateSampledAtANormalisedTimeHoldsItsPoseAtSpeedZero) {
    struct Case {
        float position, scale, alpha, mapY;
    };
    // The clip is one second long, so normalised position and seconds agree. At 0.25 the scale is
    // halfway from 0.6 to 1, alpha halfway to 1, and Map at -40 + 80 * 0.25 = -20.
    const Case cases[] = {{0, 0.6f, 0, -40}, {0.25f, 0.8f, 0.5f, -20}, {0.5f, 1, 1, 0}, {1, 0.6f, 0, 40}};
    // At speed zero, play sets the pose by its second argument and passing time does not move it,
    // so the caller alone decides what is shown.
    animator->setSpeed(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        animator->play("scroll", c.position);
        // Half a second would visibly shift the pose if the speed were not zero.
        runner.advance(0.5f);
        EXPECT_FLOAT_EQ(cell->transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(alpha(), c.alpha);
        EXPECT_FLOAT_EQ(rt(ui.find("Canvas/Cell/Map")).anchoredPosition().y, c.mapY);
    }
    EXPECT_TRUE(ends.empty()) << "a held pose never ends";
}

TEST_F(AnimatorTest, AClipThatDoesNotLoopEndsOnceOnRealTimeAtTimeScaleZero) {
    engine::Time::setTimeScale(0);
    // Needed here because the time scale is zero: on scaled time the clip would stand still.
    animator->setUseUnscaledTime(true);
    animator->play("merge");
    runner.advance(0.2f);
    // The turn takes 0.4 s, so 0.2 s is about 180 degrees. At 900 degrees per second, the
    // tolerance of 10 allows for roughly 0.01 s of frame rounding.
    EXPECT_NEAR(ui.find("Canvas/Cell/Map").transform().localEulerAngles().z, 180, 10);
    EXPECT_TRUE(ends.empty());
    runner.advance(1);
    EXPECT_EQ(ends, std::vector<std::string>{"merge"});
    EXPECT_FALSE(animator->isPlaying());
    // The last pose stays in place after the end.
    EXPECT_FLOAT_EQ(ui.find("Canvas/Cell/Map").transform().localEulerAngles().z, 360);

    // Playing a finished state again starts it over and earns a second end callback.
    animator->play("merge");
    runner.advance(1);
    EXPECT_EQ(ends, (std::vector<std::string>{"merge", "merge"})) << "once per play";

    animator->play("idle");
    // Three full lengths of the one-second clip pass without an end callback.
    runner.advance(3);
    EXPECT_EQ(ends.size(), 2u) << "a looping state never ends";
    EXPECT_TRUE(animator->isPlaying());
}

TEST_F(AnimatorTest, ScaledClipsWaitForTheGameAndUnknownStatesAreRefused) {
    engine::Time::setTimeScale(0);
    // This animator keeps the default, scaled time, so a second at time scale zero brings it no
    // closer to its end.
    animator->play("merge");
    runner.advance(1);
    EXPECT_TRUE(ends.empty());
    engine::Time::setTimeScale(1);
    runner.advance(1);
    EXPECT_EQ(ends, std::vector<std::string>{"merge"});

    engine::LogCapture log;
    animator->play("missing");
    // A failed play leaves the current state as it was, here the clip that has already ended.
    EXPECT_EQ(animator->currentState(), "merge");
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "missing"));
}

}  // namespace
