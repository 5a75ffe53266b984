/*
 * Checks the camera's world, screen and viewport mappings against values worked out by hand.
 */
#include "engine/gfx/OrthographicCamera.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(OrthographicCamera, MapsWorldToScreenAndBack) {
    // Half-height 8 on 1920 pixels gives 1920 / 16 = 120 pixels per unit, so half the width is 540
    // / 120 = 4.5 units. Screen y grows upwards here, as world y does.
    OrthographicCamera cam{{2, 1}, 8, {1080, 1920}};
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 120);
    const Vec2 centre = cam.worldToScreen({2, 1, 0});
    EXPECT_FLOAT_EQ(centre.x, 540);
    EXPECT_FLOAT_EQ(centre.y, 960);
    const Vec2 corner = cam.worldToScreen({2 + 4.5f, 1 + 8, 0});
    EXPECT_FLOAT_EQ(corner.x, 1080);
    EXPECT_FLOAT_EQ(corner.y, 1920);
    const Vec3 back = cam.screenToWorld({270, 480});
    EXPECT_FLOAT_EQ(back.x, 2 - 2.25f);
    EXPECT_FLOAT_EQ(back.y, 1 - 4);
    const Rect seen = cam.visibleWorld();
    EXPECT_FLOAT_EQ(seen.width, 9);
    EXPECT_FLOAT_EQ(seen.height, 16);
    EXPECT_FLOAT_EQ(cam.worldToViewport({2, 9, 0}).y, 1);
}

}  // namespace
}  // namespace engine
