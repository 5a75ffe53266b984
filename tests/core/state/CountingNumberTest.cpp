/*
 * Runs a number counter on a text widget and checks what the text shows from frame to frame.
 * ChangeTo reads the starting number from the text and sets isStartChange; each step then moves
 * the shown value until the target is reached and the flag drops. The tests cover the curves, the
 * choice of starting number, restarts, an unknown curve and a text destroyed during the count.
 */
#include "core/state/CountingNumber.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/app/EngineFixture.h"

namespace game {
namespace {

class CountingNumberTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Canvas& canvas = engine::widgets::canvas("Canvas");
        text = &engine::widgets::text("Gold", canvas.transform(), {}, {200, 60}, "100", 30);
        counter = &text->sceneObject().addComponent<CountingNumber>();
    }

    // Every value the text shows while counting, until the count ends.
    std::vector<int> Shown() {
        // Repeats of the same number in a row are stored once, so the size tells how many changes
        // were visible.
        std::vector<int> values;
        // The limit of 600 frames keeps a count that never ends from hanging the test.
        for (int frame = 0; frame < 600 && counter->isStartChange; ++frame) {
            runner.step();
            const int value = std::stoi(text->text());
            if (values.empty() || values.back() != value) values.push_back(value);
        }
        return values;
    }

    engine::Text* text = nullptr;
    CountingNumber* counter = nullptr;
};

TEST_F(CountingNumberTest, CountsDownAndEndsOnExactlyTheTarget) {
    for (const ChangeType kind : {ChangeType::Linear, ChangeType::Easein, ChangeType::Easeout}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The previous curve left 50 in the text, and a count from 50 to 50 would show nothing.
        text->setText("100");
        counter->changeType = kind;
        counter->ChangeTo(*text, 50, 1.0f);
        const std::vector<int> shown = Shown();
        ASSERT_GE(shown.size(), 3u);
        // Sorted when read backwards means the values never rise on the way down.
        EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
        EXPECT_EQ(shown.back(), 50);
        EXPECT_EQ(text->text(), "50");
        // The reached target becomes the next start, and the reference to the text is dropped.
        EXPECT_EQ(counter->startNum, 50);
        EXPECT_FALSE(counter->changeText);
    }
}

TEST_F(CountingNumberTest, StartsFromTheShownIntegerOrTheLastStart) {
    struct Case {
        const char* shown;
        int start;
    };
    // startNum is 100 at first and keeps its value for texts that are not integers.
    for (const Case c : {Case{"+12", 12}, Case{"-7", -7}, Case{"", -7}, Case{"1.5k", -7}, Case{"+", -7},
                         Case{"99999999999", -7}, Case{"0042", 42}}) {
        // The order of the cases matters: "-7" sets the start that the next five texts fall back
        // on. "99999999999" is all digits but too large for an int, and "0042" reads as decimal
        // 42.
        text->setText(c.shown);
        // No frame runs in between, so each call simply replaces the count before it.
        counter->ChangeTo(*text, 500, 1.0f);
        EXPECT_EQ(counter->startNum, c.start) << c.shown;
        EXPECT_EQ(counter->currTime, c.start) << c.shown;
    }
    EXPECT_TRUE(CountingNumber::IsInt("-0"));
    EXPECT_FALSE(CountingNumber::IsInt("1 "));
    EXPECT_FALSE(CountingNumber::IsInt("--1"));
}

TEST_F(CountingNumberTest, ASecondCountRestartsFromTheNumberShown) {
    counter->ChangeTo(*text, 200, 1.0f);
    runner.advance(0.5f);
    const int shown = std::stoi(text->text());
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 200);
    counter->ChangeTo(*text, 0, 0.5f);
    // The new count starts at the number on screen when it was called, not at the old start of 100
    // or the old target of 200.
    EXPECT_EQ(counter->startNum, shown);
    const std::vector<int> values = Shown();
    EXPECT_EQ(values.back(), 0);
}

TEST_F(CountingNumberTest, AnUnknownCurveShowsTheTargetAtOnce) {
    // A value outside the three curves used above; one step must finish the count despite its
    // duration of a second.
    counter->changeType = static_cast<ChangeType>(5);
    counter->ChangeTo(*text, 30, 1.0f);
    runner.step();
    EXPECT_EQ(text->text(), "30");
    EXPECT_FALSE(counter->isStartChange);
}

TEST_F(CountingNumberTest, StopsQuietlyWhenItsTextIsGone) {
    // The counter sits on the parent object, so it outlives this child text and has to notice the
    // loss itself.
    engine::Text& other = engine::widgets::text("Other", text->transform(), {}, {10, 10}, "5", 10);
    counter->ChangeTo(other, 10, 1.0f);
    engine::destroy(other.sceneObject());
    runner.step();
    EXPECT_FALSE(counter->isStartChange);
}

}  // namespace
}  // namespace game
