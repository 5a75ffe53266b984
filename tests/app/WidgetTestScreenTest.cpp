// The widget test screen, driven headless and captured without a display.

#include "app/screens/WidgetTestScreen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/gfx/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

namespace {

using app::WidgetTestScreen;
using engine::Vec2;

class WidgetTestScreenTest : public ::testing::Test {
protected:
    // The application is reset at both ends of a test, so each test loads its own copy of the
    // screen and leaves nothing registered for the next one.
    void SetUp() override {
        engine::Application::reset();
        // The scene is loaded by name, so its builder has to be registered first, and after the
        // reset.
        engine::SceneManager::registerScene(std::string(WidgetTestScreen::kSceneName),
                                            [] { WidgetTestScreen::build(); });
        engine::SceneManager::loadScene(WidgetTestScreen::kSceneName);
        // One frame runs before the test body, so queries see the screen after a frame rather than
        // as just built.
        ui.step();
    }
    void TearDown() override { engine::Application::reset(); }

    engine::HeadlessRunner runner;
    // The driver is bound to the runner, so it must stay declared after it: members are
    // initialised in declaration order.
    engine::UiDriver ui{runner};
};

TEST_F(WidgetTestScreenTest, AnOpenPanelKeepsTapsFromTheButtonsBehindIt) {
    EXPECT_FLOAT_EQ(ui.fill("Canvas/Bar/Fill"), 0.3f);
    // One tap adds a tenth to the bar: 0.3 becomes 0.4, and the label shows the same value as
    // "40%".
    EXPECT_TRUE(ui.tap("Canvas/Btn_Add"));
    EXPECT_FLOAT_EQ(ui.fill("Canvas/Bar/Fill"), 0.4f);
    EXPECT_EQ(ui.text("Canvas/Bar/Text_Value"), "40%");

    EXPECT_FALSE(ui.isShown("Canvas/Panel"));
    EXPECT_TRUE(ui.tap("Canvas/Btn_Open"));
    EXPECT_TRUE(ui.isShown("Canvas/Panel"));
    // A tap that does not reach its target returns false. The fill and the selection text are read
    // as well, to show that the buttons behind did not react.
    EXPECT_FALSE(ui.tap("Canvas/Btn_Add")) << "the panel is on top";
    EXPECT_FALSE(ui.tap("Canvas/List/Content/Cell2"));
    EXPECT_FLOAT_EQ(ui.fill("Canvas/Bar/Fill"), 0.4f);
    EXPECT_EQ(ui.text("Canvas/Text_Selected"), "Tap a cell");

    EXPECT_TRUE(ui.tap("Canvas/Panel/Body/Btn_close"));
    EXPECT_FALSE(ui.isShown("Canvas/Panel"));
    // Object names count cells from 0 and the text counts from 1, so Cell2 selects "Cell 3".
    EXPECT_TRUE(ui.tap("Canvas/List/Content/Cell2"));
    EXPECT_EQ(ui.text("Canvas/Text_Selected"), "Cell 3");

    EXPECT_TRUE(ui.tap("Canvas/Toggle"));
    EXPECT_NE(ui.dump("Canvas/Bar").find("Fill"), std::string::npos);
    EXPECT_THROW(ui.find("Canvas/Nope"), engine::UiDriverError);
}

TEST_F(WidgetTestScreenTest, TheListLaysItsCellsOutFivePerRow) {
    const Vec2 first = ui.screenPoint("Canvas/List/Content/Cell0");
    const float step = WidgetTestScreen::kCellSize + WidgetTestScreen::kCellSpacing;
    for (int i = 0; i < 12; ++i) {
        const Vec2 at = ui.screenPoint("Canvas/List/Content/Cell" + std::to_string(i));
        // Columns come from i % 5 and rows from i / 5. Cell 7, for example, is two steps right of
        // Cell0 and one step below it; y grows upwards, so lower rows subtract.
        EXPECT_NEAR(at.x, first.x + static_cast<float>(i % 5) * step, 0.01f) << "cell " << i;
        EXPECT_NEAR(at.y, first.y - static_cast<float>(i / 5) * step, 0.01f) << "cell " << i;
    }
    // The first cell sits one spacing in from the list's top-left corner.
    const Vec2 list = ui.screenPoint("Canvas/List");
    // Both points are centres: 500 left and 450 up lead from the list's centre to its corner, then
    // 20 of spacing and 90 for half a cell lead to the centre of Cell0.
    EXPECT_NEAR(first.x, list.x - 500 + 20 + 90, 0.01f);
    EXPECT_NEAR(first.y, list.y + 450 - 20 - 90, 0.01f);

    // Scrolling up shows lower rows; the cells keep their grid.
    ui.drag("Canvas/List", {0, 400}, 8);
    ui.advance(2);
    const Vec2 moved = ui.screenPoint("Canvas/List/Content/Cell0");
    // The bound is far below the 400 dragged, so the test pins the direction of the scroll and not
    // its exact distance.
    EXPECT_GT(moved.y, first.y + 100);
    // Cell7 is in column 2, so it stays two steps right of Cell0 wherever the content has moved.
    EXPECT_NEAR(ui.screenPoint("Canvas/List/Content/Cell7").x - moved.x, 2 * step, 0.01f);
}

TEST_F(WidgetTestScreenTest, TheCaptureShowsTheBarThePanelAndTheHero) {
    engine::Screen::setSize(540, 960);
    // A frame runs after the resize and before anything is rendered at the new size.
    ui.step();
    // Reference units to capture pixels at half size.
    auto px = [](float x) { return static_cast<int>(270 + x * 0.5f); };
    auto py = [](float y) { return static_cast<int>(480 - y * 0.5f); };
    engine::OffscreenTarget& shot = ui.render();
    // The bar is 30% full, so a point near its left end is filled and one near its right end is
    // bare track.
    const engine::Color filled = shot.pixel(px(-380), py(700));
    const engine::Color empty = shot.pixel(px(380), py(700));
    EXPECT_GT(filled.g, 0.7f);
    EXPECT_LT(filled.r, 0.3f);
    EXPECT_LT(empty.g, 0.35f) << "past the fill the track shows";
    const engine::Color hero = shot.pixel(270, 480);
    EXPECT_GT(hero.r, 0.7f) << "the world square at the centre, under a light list";

    ui.tap("Canvas/Btn_Open");
    const std::string file = (std::filesystem::temp_directory_path() / "widget_test_screen.png").string();
    ASSERT_TRUE(ui.capture(file));
    // The first picture's pixels were already read into Color values, so nothing below depends on
    // what this render does to the earlier target.
    engine::OffscreenTarget& covered = ui.render();
    EXPECT_LT(covered.pixel(px(380), py(-760)).b, 0.2f) << "the shade darkens the screen";
    const engine::Color body = covered.pixel(px(-300), py(0));
    EXPECT_GT(body.r, 0.8f) << "the panel body";
    std::filesystem::remove(file);
}

TEST_F(WidgetTestScreenTest, TheJoystickSteersTheHero) {
    engine::SceneObject* hero = engine::SceneManager::find("Hero");
    ASSERT_TRUE(hero);
    const Vec2 start = ui.screenPoint("Canvas/Joystick");
    // The down, move and up events share pointer id 7, which makes them one gesture.
    engine::Input::queuePointer({engine::PointerEvent::Type::Down, 7, start});
    engine::Input::queuePointer({engine::PointerEvent::Type::Move, 7, start + Vec2{200, 0}});
    ui.advance(1);
    // After one second of full push the hero's x equals its speed, which also relies on the hero
    // starting at x = 0.
    EXPECT_NEAR(hero->transform().position().x, WidgetTestScreen::kHeroSpeed, 0.1f);
    engine::Input::queuePointer({engine::PointerEvent::Type::Up, 7, start + Vec2{200, 0}});
    ui.advance(1);
    EXPECT_NEAR(hero->transform().position().x, WidgetTestScreen::kHeroSpeed, 0.1f) << "released, it stops";
}

}  // namespace
