/*
 * Builds small scenes under a headless engine fixture, steps the runner and checks what the
 * framework's layout, camera, effect and readout components have done. Most components get their
 * references right after being added and do their work in runner.step(), so assertions follow a
 * step. The first half covers fitting to the screen: canvas scale, camera size and grid columns.
 * The second half covers real-time particle effects, frame rate text and point conversions. Screen
 * size is static state shared by all the tests.
 */
#include <gtest/gtest.h>

#include "core/framework/CameraFov.h"
#include "core/framework/CanvasFit.h"
#include "core/framework/DeviceInfo.h"
#include "core/framework/FPS.h"
#include "core/framework/FPSDisplay.h"
#include "core/framework/GridLayoutFit.h"
#include "core/framework/RealParticleSystem.h"
#include "core/framework/TransformUtility.h"
#include "engine/base/Log.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/gfx/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/app/EngineFixture.h"

namespace game {
namespace {

// Resets the screen after each test, because the size set here would otherwise carry over into
// tests that count on the reference size.
class ScreenFitTest : public enginetest::EngineFixture {
protected:
    void TearDown() override {
        engine::Screen::setSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
        EngineFixture::TearDown();
    }
};

TEST_F(ScreenFitTest, CanvasAndCameraPerScreenSize) {
    struct Case {
        int w, h;
        float scale;  // the canvas's scale factor after CanvasFit (from match-height 1 as set in the scene)
        // Expected 0.5625 / (w / h), with 0.5625 being 1080 / 1920. For 1440x3040 that is 0.5625 /
        // 0.47368 = 1.1875.
        float ratio;
    };
    // Sizes at 9:16 or wider keep matching height, so 1536x2048 scales by 2048 / 1920. Taller ones
    // must switch to matching width: 1080x2160 gives 1080 / 1080 = 1, where height would have
    // given 1.125.
    const std::vector<Case> cases{
        {720, 1280, 1280.0f / 1920, 1.0f},    // counts as a tablet: the scene's setting stays
        {1080, 1920, 1.0f, 1.0f},             // the same
        {1080, 2160, 1.0f, 1.125f},           //
        {1080, 2340, 1.0f, 1.21875f},         // 0.5625 / 0.4615
        {1440, 3040, 1.3333334f, 1.1875f},    //
        {1536, 2048, 2048.0f / 1920, 0.75f},  // a tablet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Screen::setSize(c.w, c.h);
        // The forms without arguments read the current screen and must agree with the explicit
        // ones.
        EXPECT_EQ(DeviceInfo::isIpad(), DeviceInfo::isIpad(c.w, c.h));
        EXPECT_EQ(DeviceInfo::CheckAndroidLiuHai(), DeviceInfo::CheckAndroidLiuHai(c.w, c.h));

        engine::Canvas& canvas = engine::widgets::canvas("Canvas");
        // Starting from height matching makes a switch to width attributable to CanvasFit.
        canvas.setMatchWidthOrHeight(1);
        canvas.sceneObject().addComponent<CanvasFit>().canvasScaler = &canvas;
        auto& cameraObject = engine::SceneObject::create("Main Camera");
        engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
        CameraFov& fov = cameraObject.addComponent<CameraFov>();
        runner.step();

        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(fov.ratio, c.ratio, 1e-4f);
        EXPECT_NEAR(CameraFov::Ratio(), c.ratio, 1e-4f);
        // 7.7 is the orthographic size at ratio 1; at 1080x2340 it grows to 1.21875 * 7.7 = 9.384,
        // so a taller screen sees more height instead of losing width.
        EXPECT_NEAR(camera.orthographicSize(), c.ratio * 7.7f, 1e-4f);
        // Each size needs a fresh canvas and camera; the step lets the destruction take effect
        // before the next pair is made under the same names.
        engine::destroy(canvas.sceneObject());
        engine::destroy(cameraObject);
        runner.step();
    }
}

// Nests Canvas, List and Content, with the grid and its cells on Content. GridLayoutFit is added
// to Content by each test, and its result is read from the size of List.
class GridLayoutFitTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Canvas& canvas = engine::widgets::canvas("Canvas");
        list = &engine::widgets::object("List", canvas.transform());
        content = &engine::widgets::object("Content", list->transform());
        grid = &content->addComponent<engine::GridLayoutGroup>();
        grid->cellSize = {300, 200};
        grid->spacing = {0, 20};
        // The expected sizes count these paddings on both sides: 30 takes 60 from the width and 10
        // adds 20 to the height.
        grid->padding.left = 30;
        grid->padding.top = 10;
    }

    // Cells add up over calls while their names restart at Cell0, so cells must not be looked up
    // by name after a second call.
    void AddCells(int n) {
        for (int i = 0; i < n; ++i) engine::widgets::object("Cell" + std::to_string(i), content->transform());
    }
    // The cast is unchecked and relies on widgets::object giving its objects a RectTransform.
    engine::Vec2 ListSize() const {
        return static_cast<engine::RectTransform&>(list->transform()).sizeDelta();
    }

    engine::SceneObject* list = nullptr;
    engine::SceneObject* content = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
};

TEST_F(GridLayoutFitTest, SpreadsColumnsAndSizesTheRows) {
    AddCells(7);
    auto& fit = content->addComponent<GridLayoutFit>();
    fit.gridLayout = grid;
    runner.step();
    // 1080 / 300 = 3, less one: 2 columns; spacing (1080 - 600 - 60) / 1.
    EXPECT_EQ(fit.Number, 2);
    EXPECT_FLOAT_EQ(grid->spacing.x, 420);
    // 7 cells in 2 columns need 4 rows, so 800 + 20 + 60 = 880.
    EXPECT_EQ(ListSize(), engine::Vec2(0, 200 * 4 + 20 + 20 * 3));

    // Takes effect at once, with no step in between.
    fit.FitContent(3);  // 7 cells in 3 columns: 3 rows
    EXPECT_EQ(ListSize(), engine::Vec2(0, 200 * 3 + 20 + 20 * 2));

    AddCells(2);  // the list follows its cells
    runner.step();
    // 9 cells make 5 rows, so the automatic refit uses the 2 columns in Number and not the 3
    // passed to FitContent before.
    EXPECT_EQ(ListSize(), engine::Vec2(0, 200 * 5 + 20 + 20 * 4));
}

TEST_F(GridLayoutFitTest, DrawingsGoBelowTheGrid) {
    AddCells(4);
    // The strip is a sibling of Content, not a child, so the grid does not lay it out as a cell.
    auto& drawings = engine::widgets::object("Drawings", list->transform());
    auto& fit = content->addComponent<GridLayoutFit>();
    fit.gridLayout = grid;
    fit.Drawings = static_cast<engine::RectTransform*>(&drawings.transform());
    runner.step();
    // 4 cells and the drawings strip count as 5 children of the list, 4 of the content.
    const float height = 200 * 2 + 20 + 20;
    // Two rows of two give 400 + 20 + 20 = 440; the strip's own height comes on top of that, and
    // its anchor sits at -440, right under the rows.
    EXPECT_EQ(ListSize(), engine::Vec2(0, height + GridLayoutFit::kDrawingsHeight));
    EXPECT_EQ(fit.Drawings->anchoredPosition(), engine::Vec2(0, -height));
}

// Covers the column counts at which the sum "whole cells that fit, less one" reaches zero or
// below. Width 600 gives 1 - 1 = 0 and 2000 gives 0 - 1, both raised to 1; 540 gives 2 - 1 = 1 and
// 360 gives 3 - 1 = 2.
TEST_F(GridLayoutFitTest, NarrowCanvasesAndEmptyCellsDivideByNothing) {
    struct Case {
        float cellWidth;
        int columns;
    };
    AddCells(3);
    for (const Case c : {Case{600, 1}, Case{1000, 1}, Case{2000, 1}, Case{540, 1}, Case{360, 2}}) {
        SCOPED_TRACE(c.cellWidth);
        grid->cellSize.x = c.cellWidth;
        // Set again for each case, so that an untouched spacing can be told from one left by the
        // previous case.
        grid->spacing.x = 5;
        auto& fit = content->addComponent<GridLayoutFit>();
        fit.gridLayout = grid;
        runner.step();
        EXPECT_EQ(fit.Number, c.columns);
        if (c.columns == 1) {
            // The spare width is divided by columns - 1, which is zero for a single column, so the
            // spacing has to be left alone.
            EXPECT_EQ(grid->spacing.x, 5);  // nothing to share out
        }
        // Rounds up: 3 cells in 2 columns are 1 full row plus 1 started row.
        const float rows = static_cast<float>(3 / c.columns + (3 % c.columns ? 1 : 0));
        EXPECT_EQ(ListSize().y, 200 * rows + 20 + 20 * (rows - 1));
        // Has no assertion of its own; it passes by not dividing by zero.
        fit.FitContent(0);  // a zero column count counts as one
        // Removes this fit before the next case, so that two of them never work on the same grid.
        engine::destroy(fit);
        runner.step();
    }
    engine::LogCapture log;
    // A zero width cannot be divided into the canvas at all, so it is reported as an error.
    grid->cellSize.x = 0;
    content->addComponent<GridLayoutFit>().gridLayout = grid;
    runner.step();
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "cells of no width"));
}

using EffectHelpersTest = enginetest::EngineFixture;

TEST_F(EffectHelpersTest, RealParticleSystemRunsItsEffectsOnRealTime) {
    auto& root = engine::SceneObject::create("Fx");
    auto& own = root.addComponent<engine::ParticleEffect>();
    auto& child = engine::SceneObject::create("Spark", &root.transform());
    auto& childEffect = child.addComponent<engine::ParticleEffect>();
    auto& hidden = engine::SceneObject::create("Hidden", &root.transform());
    auto& hiddenEffect = hidden.addComponent<engine::ParticleEffect>();
    // Has to come before the step, since the hidden effect is expected to be passed over for being
    // inactive.
    hidden.setActive(false);
    root.addComponent<RealParticleSystem>();
    runner.step();
    EXPECT_TRUE(own.useUnscaledTime());
    EXPECT_TRUE(childEffect.useUnscaledTime());
    EXPECT_FALSE(hiddenEffect.useUnscaledTime());
}

TEST_F(EffectHelpersTest, FrameRateReadouts) {
    // This form takes seconds per frame, so 0.02 gives 1 / 0.02 = 50, and 0 must not be divided
    // by. FPS::Format takes the rate itself and prints two decimals.
    EXPECT_EQ(FPSDisplay::Format(0.02f), "FPS:50");
    EXPECT_EQ(FPSDisplay::Format(0), "FPS:0");
    EXPECT_EQ(FPS::Format(59.5f), "FPS:59.50");

    engine::Canvas& canvas = engine::widgets::canvas("Canvas");
    engine::Text& label = engine::widgets::text("Fps", canvas.transform(), {}, {200, 50}, "", 20);
    auto& fps = canvas.sceneObject().addComponent<FPS>();
    fps.fpsText = &label;
    auto& display = engine::SceneObject::create("Display").addComponent<FPSDisplay>();
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    engine::Time::setTimeScale(0);  // real time: readouts go on while paused
    runner.advance(2.0f);
    EXPECT_NEAR(FPS::f_Fps, 60.0f, 1.0f);
    EXPECT_EQ(label.text().substr(0, 4), "FPS:");
    EXPECT_NEAR(display.deltaTime, 1.0f / 60, 1e-4f);
    // The test never creates this object: FPSDisplay builds its own overlay under a root of that
    // name.
    engine::SceneObject* overlay = engine::SceneManager::find("FPSDisplay/FPS");
    ASSERT_NE(overlay, nullptr);
    const std::string shown = overlay->getComponent<engine::Text>()->text();
    // A measured rate just under 60 may show as 59, so both are accepted.
    EXPECT_TRUE(shown == "FPS:59" || shown == "FPS:60") << shown;

    // The overlay is a separate root, so it goes only if the component removes it along with
    // itself.
    engine::destroy(display.sceneObject());
    runner.step();
    EXPECT_EQ(engine::SceneManager::find("FPSDisplay"), nullptr);
}

TEST_F(EffectHelpersTest, TransformUtilityConversionsAndChildren) {
    engine::Canvas& canvas = engine::widgets::canvas("Canvas");
    auto& panel = engine::widgets::object("Panel", canvas.transform(), {100, 0}, {400, 400});
    runner.step();
    auto& rect = static_cast<engine::RectTransform&>(panel.transform());
    engine::Vec2 local;
    // The panel's centre is 100 right of the middle of a 1080x1920 screen, at (640, 960), so a
    // point at height 1060 lies 100 above it.
    EXPECT_TRUE(TransformUtility::ScreenPointToLocalPointInRectangle(rect, {640, 1060}, local));
    EXPECT_EQ(local, engine::Vec2(0, 100));
    engine::Vec3 world;
    EXPECT_TRUE(TransformUtility::ScreenPointToWorldPointInRectangle(rect, {640, 1060}, world));
    // Going from screen to world and back must return the starting point.
    EXPECT_EQ(TransformUtility::WorldToScreenPoint(world), engine::Vec2(640, 1060));

    engine::widgets::object("A", panel.transform());
    engine::widgets::object("B", panel.transform());
    TransformUtility::DestroyChildren(panel.transform());
    // The children are counted after a step, once their destruction has taken effect.
    runner.step();
    EXPECT_EQ(panel.transform().childCount(), 0);
}

}  // namespace
}  // namespace game
