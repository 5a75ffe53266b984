/*
 * Checks the arithmetic that ties anchors, pivot, size and local position together, and the
 * conversions between screen, world and canvas points. The early tests use plain parent and child
 * rects, the later ones a scaled canvas and a camera. Parents are centred on their pivot, so a 400
 * x 200 parent runs from (-200, -100) to (200, 100), and the expected numbers are offsets from
 * those corners.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/gfx/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class RectTransformTest : public enginetest::UiFixture {};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectInItsParent) {
    SceneObject& parent = SceneObject::create<RectTransform>("parent");
    rt(parent).setSizeDelta({400, 200});
    SceneObject& child = SceneObject::create<RectTransform>("child", &parent.transform());
    RectTransform& c = rt(child);

    // Top-left anchor, top-left pivot: the local position is the parent's corner plus the offset.
    c.setAnchors({0, 1}, {0, 1});
    c.setPivot({0, 1});
    c.setSizeDelta({50, 20});
    c.setAnchoredPosition({10, -5});
    EXPECT_EQ(c.localPosition(), (Vec3{-200 + 10, 100 - 5, 0}));
    EXPECT_EQ(c.rect().x, 0);
    // The rect is relative to the pivot. With the pivot in the top-left corner it extends
    // downwards, from -20 to 0.
    EXPECT_EQ(c.rect().y, -20);

    // Stretched with insets: the size follows the parent.
    c.setPivot({0.5f, 0.5f});
    // The insets are left, bottom, right and top. Width loses 10 + 30 and height 20 + 40, which
    // leaves 360 x 140. The larger insets are on the right and the top, so the centre moves by (10
    // - 30) / 2 = -10 and (20 - 40) / 2 = -10.
    c.stretchToParent(10, 20, 30, 40);
    EXPECT_EQ(c.size(), (Vec2{360, 140}));
    EXPECT_EQ(c.localPosition(), (Vec3{-10, -10, 0}));
    rt(parent).setSizeDelta({600, 200});
    EXPECT_EQ(c.size(), (Vec2{560, 140})) << "stretched children follow the parent's size";
    // For a stretched rect sizeDelta is the difference from the parent's size, so it stays the
    // same when the parent grows.
    EXPECT_EQ(c.sizeDelta(), (Vec2{-40, -60}));
}

TEST_F(RectTransformTest, LocalAndAnchoredPositionsStayInStepThroughEveryMove) {
    SceneObject& parent = SceneObject::create<RectTransform>("parent");
    rt(parent).setSizeDelta({400, 200});
    SceneObject& child = SceneObject::create<RectTransform>("child", &parent.transform());
    RectTransform& c = rt(child);
    c.setAnchors({1, 0}, {1, 0});

    c.setLocalPosition({150, -80, 3});
    // Both anchors are at the parent's bottom-right corner, (200, -100), so the local point (150,
    // -80) lies at (-50, 20) from it.
    EXPECT_EQ(c.anchoredPosition(), (Vec2{-50, 20}));
    EXPECT_EQ(c.localPosition().z, 3) << "z is kept";

    // A parent resize keeps the anchored position, so the child moves with its corner.
    rt(parent).setSizeDelta({800, 200});
    EXPECT_EQ(c.anchoredPosition(), (Vec2{-50, 20}));
    // The corner moved from 200 to 400, and the child keeps its 50 to the left of it.
    EXPECT_EQ(c.localPosition().x, 350);

    c.setPosition({1000, 1000, 0});
    const Vec3 local = c.localPosition();
    EXPECT_EQ(c.anchoredPosition(), (Vec2{local.x - 400, local.y + 100}));

    c.setAnchoredPosition({0, 0});
    const auto corners = c.worldCorners();
    // The child never had its size set; the expected corners show 100 x 100 around a centred
    // pivot. Corner 0 is on the left and corner 2 at the top.
    EXPECT_FLOAT_EQ(corners[0].x, 400 - 50);
    EXPECT_FLOAT_EQ(corners[2].y, -100 + 50);
}

TEST_F(RectTransformTest, ReparentingKeepsTheObjectWhereTheParentChangeLeftIt) {
    SceneObject& a = SceneObject::create<RectTransform>("a");
    rt(a).setSizeDelta({100, 100});
    SceneObject& b = SceneObject::create<RectTransform>("b");
    rt(b).setSizeDelta({300, 300});
    SceneObject& child = SceneObject::create<RectTransform>("child", &a.transform());
    rt(child).setAnchors({0, 0}, {0, 0});
    rt(child).setAnchoredPosition({10, 10});
    const Vec3 before = child.transform().localPosition();
    child.transform().setParent(&b.transform(), false);
    EXPECT_EQ(child.transform().localPosition(), before);
    // The child sits 10 inside a's bottom-left corner, at local (-40, -40). That corner of b is at
    // (-150, -150), so the same local point now reads as (110, 110).
    EXPECT_EQ(rt(child).anchoredPosition(), (Vec2{before.x + 150, before.y + 150}));
}

TEST_F(RectTransformTest, CanvasScalerMatchesWidthHeightOrABlend) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 0, 1},
        {{540, 960}, 0, 0.5f},
        {{540, 1920}, 0, 0.5f},
        {{540, 1920}, 1, 1},
        {{540, 1920}, 0.5f, std::sqrt(0.5f)},
        {{2160, 3840}, 0.3f, 2},
    };
    for (const Case& c : cases) {
        // A match of 0 follows the width and 1 the height. In between, the blend is geometric:
        // ratios 0.5 and 1 at one half give the square root of 0.5, about 0.71, where a linear mix
        // would give 0.75. When both ratios are 2, the match makes no difference.
        EXPECT_NEAR(engine::Canvas::scaleFactorFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }

    engine::Screen::setSize(540, 1200);
    engine::Canvas& canvas = engine::widgets::canvas("Canvas");
    const RectTransform& root = rt(canvas);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    // The width sets the scale, 540 / 1080 = 0.5, and 1200 / 0.5 gives the height of 2400.
    EXPECT_EQ(root.size(), (Vec2{1080, 2400})) << "a taller phone shows more canvas, not a wider one";
    const Vec2 local = canvas.screenToCanvas({0, 0});
    EXPECT_EQ(local, (Vec2{-540, -1200}));
    // Canvas (540, 1200) is the top-right corner of a 1080 x 2400 canvas, and the screen's
    // top-right corner happens to have the same numbers.
    EXPECT_EQ(canvas.canvasToScreen({540, 1200}), (Vec2{540, 1200}));
    // A widget's world position is its screen point.
    SceneObject& w = engine::widgets::object("w", canvas.transform(), {100, 0});
    // The middle of the screen is at 270, and 100 canvas units at scale 0.5 add 50.
    EXPECT_FLOAT_EQ(w.transform().position().x, 270 + 50);
}

TEST_F(RectTransformTest, ScreenWorldAndRectConversionsAgree) {
    engine::Canvas& canvas = engine::widgets::canvas("Canvas");
    SceneObject& target = engine::widgets::object("TargetArea", canvas.transform(), {200, -300}, {100, 50});
    target.transform().setLocalScale({2, 2, 1});

    Vec2 local;
    ASSERT_TRUE(engine::RectTransformUtility::screenPointToLocalPointInRectangle(
        rt(target), {540 + 200 + 20, 960 - 300 + 10}, local));
    // The target is scaled by 2, so 20 and 10 pixels from its centre are 10 and 5 in its own
    // units.
    EXPECT_EQ(local, (Vec2{10, 5}));
    // Half the width is 50, doubled by the scale, so the edge is 100 pixels from the centre: 99 is
    // inside and 101 outside.
    EXPECT_TRUE(
        engine::RectTransformUtility::rectangleContainsScreenPoint(rt(target), {540 + 200 + 99, 960 - 300}));
    EXPECT_FALSE(
        engine::RectTransformUtility::rectangleContainsScreenPoint(rt(target), {540 + 200 + 101, 960 - 300}));

    const engine::Rect bounds =
        engine::RectTransformUtility::boundsRelativeTo(canvas.transform(), rt(target));
    EXPECT_FLOAT_EQ(bounds.x, 200 - 100);
    EXPECT_FLOAT_EQ(bounds.width, 200);
    EXPECT_FLOAT_EQ(bounds.height, 100);

    // A world point through the main camera lands on the widget that covers it.
    SceneObject& cam = SceneObject::create("Main Camera");
    cam.setTag(std::string(engine::Camera::kMainCameraTag));
    auto& camera = cam.addComponent<engine::Camera>();
    // An orthographic size of 8 shows 16 units over 1920 pixels, or 120 pixels per unit. The world
    // point (1, -2.5) therefore lies 120 to the right of the centre and 300 below it.
    camera.setOrthographicSize(8);
    const Vec2 screen = engine::RectTransformUtility::worldToScreenPoint(&camera, {1, -2.5f, 0});
    EXPECT_FLOAT_EQ(screen.x, 540 + 120);
    EXPECT_FLOAT_EQ(screen.y, 960 - 300);
    // Without a camera x and y pass through unchanged and z is dropped.
    EXPECT_EQ(engine::RectTransformUtility::worldToScreenPoint(nullptr, {5, 6, 7}), (Vec2{5, 6}));
    EXPECT_EQ(canvas.screenToCanvas(screen), (Vec2{120, -300}));
}

}  // namespace
