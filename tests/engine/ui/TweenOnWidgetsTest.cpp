// The tween shortcuts drive widgets through their property names.

#include <gtest/gtest.h>

#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;
namespace w = engine::widgets;

class TweenOnWidgetsTest : public enginetest::UiFixture {};

// All the tweens run at once on one object, including two fades: one drives the image's own alpha,
// the other the group's, and neither may replace the other.
TEST_F(TweenOnWidgetsTest, FillFadeMoveAndSizeReachTheirEnds) {
    auto& canvas = w::canvas("Canvas");
    engine::Image& bar = w::image("Bar", canvas.transform(), {}, {200, 20}, engine::Color::white());
    bar.setType(engine::ImageType::Filled);
    bar.setFillAmount(0);
    engine::RectTransform& rect = rt(bar);
    engine::tween::fill(bar, 1, 0.5f);
    engine::tween::fade(bar, 0, 0.5f);
    auto& group = bar.sceneObject().addComponent<engine::CanvasGroup>();
    engine::tween::fade(group, 0.2f, 0.5f).setUnscaled();
    engine::tween::moveAnchored(rect, Vec2{0, 230}, 0.5f);
    engine::tween::size(rect, Vec2{283, 238}, 0.5f);
    // Half of the duration. The bounds are wide, so the check holds for more than one easing
    // curve.
    ui.advance(0.25f);
    EXPECT_GT(bar.fillAmount(), 0.2f);
    EXPECT_LT(bar.fillAmount(), 1);
    // Brings the total to 0.65 seconds, past the 0.5 of each tween, so the end values must be
    // exact.
    ui.advance(0.4f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1);
    EXPECT_FLOAT_EQ(bar.color().a, 0);
    EXPECT_FLOAT_EQ(group.alpha(), 0.2f);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{0, 230}));
    EXPECT_EQ(rect.size(), (Vec2{283, 238}));
}

}  // namespace
