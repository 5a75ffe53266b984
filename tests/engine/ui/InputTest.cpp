/*
 * Queues pointer events on the static Input, starts frames by hand and reads back the polled
 * state. That state is shared by the whole process, so the fixture resets it before and after each
 * test.
 */
#include "engine/ui/Input.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::PointerEvent;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override {
        // Set back explicitly, so that a test which turns it off cannot leave it off for later
        // tests.
        Input::setMultiTouchEnabled(true);
        Input::reset();
    }
};

TEST_F(InputTest, ThePrimaryPointerIsPolledPerFrameAndMultiTouchOffKeepsOneFinger) {
    Input::queuePointer({PointerEvent::Type::Down, 4, {10, 20}});
    Input::beginFrame();
    EXPECT_TRUE(Input::getMouseButtonDown());
    EXPECT_TRUE(Input::getMouseButton());
    EXPECT_EQ(Input::mousePosition(), (engine::Vec2{10, 20}));
    Input::beginFrame();
    EXPECT_FALSE(Input::getMouseButtonDown()) << "pressed this frame only";
    EXPECT_TRUE(Input::getMouseButton());

    Input::setMultiTouchEnabled(false);
    Input::queuePointer({PointerEvent::Type::Down, 5, {30, 30}});
    // Finger 5 went down while finger 4 was held, so its Down and its Up are both dropped. Only
    // finger 4's Up remains.
    Input::queuePointer({PointerEvent::Type::Up, 5, {30, 30}});
    Input::queuePointer({PointerEvent::Type::Up, 4, {12, 22}});
    Input::beginFrame();
    EXPECT_EQ(Input::pointerEvents().size(), 1u) << "the second finger is ignored";
    EXPECT_TRUE(Input::getMouseButtonUp());
    EXPECT_EQ(Input::pointersDown(), 0);

    Input::queuePointer({PointerEvent::Type::Up, 9, {0, 0}});
    Input::beginFrame();
    EXPECT_TRUE(Input::pointerEvents().empty()) << "an up without a down is dropped";
}

}  // namespace
