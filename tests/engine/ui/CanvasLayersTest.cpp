// Nested canvases with their own sorting order, and canvas groups: what is
// drawn on top and what takes the tap, read from captures and raycasts.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/gfx/GfxFixture.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::Color;
using engine::SceneObject;
using engine::testing::near;
namespace w = engine::widgets;

constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};
constexpr Color kBlack{0, 0, 0};

// Gives a root canvas with a black back image, so whatever a test draws stands out against a known
// colour.
class CanvasLayersTest : public enginetest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A quarter of the 1080 x 1920 back image in each direction, with the same shape, so
        // widgets placed at (0, 0) cover the pixel at (135, 240).
        engine::Screen::setSize(270, 480);
        root = &w::canvas("Canvas").transform();
        w::image("Back", *root, {0, 0}, {1080, 1920}, kBlack);
    }
    Color centrePixel() { return ui.render().pixel(135, 240); }
    // The name of what a tap at the screen centre reaches.
    std::string tappedAtCentre() {
        // A tap that reaches nothing gives null, reported as an empty name.
        SceneObject* hit = ui.tapAt({135, 240});
        return hit ? hit->name() : "";
    }

    engine::Transform* root = nullptr;
};

TEST_F(CanvasLayersTest, AnOverrideSortedCanvasDrawsAboveAndTakesTheTapOverALaterSibling) {
    // A flying copy of a card with its own canvas, under the list drawn after it.
    w::button("Card", *root, {0, 0}, {400, 400}, kRed);
    // Made after Card and larger, so in plain sibling order it covers the card and takes the tap.
    w::button("List", *root, {0, 0}, {800, 800}, kBlue);
    Canvas& own = ui.find("Canvas/Card").addComponent<Canvas>();
    // The order has no effect until overriding is switched on: in the first row it is already 30
    // and List still wins.
    own.setSortingOrder(30);

    struct Case {
        bool overrideSorting;
        int coverOrder;  // a later root canvas over everything, at this order (-1: none)
        Color drawn;
        std::string tapped;
    };
    // The card's canvas sits at 30, so a root canvas at 20 stays below it although it was made
    // later, and one at 40 goes above.
    const Case cases[] = {
        {false, -1, kBlue, "List"},
        {true, -1, kRed, "Card"},
        {true, 20, kRed, "Card"},
        {true, 40, Color::white(), "Cover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "override " << c.overrideSorting << ", cover " << c.coverOrder);
        own.setOverrideSorting(c.overrideSorting);
        engine::Ref<SceneObject> cover;
        if (c.coverOrder >= 0) {
            // Made afresh for the rows that need it, with a button at the centre so that both
            // drawing and tapping can tell which canvas is on top.
            Canvas& top = w::canvas("Top", c.coverOrder);
            w::button("Cover", top.transform(), {0, 0}, {100, 100}, Color::white());
            cover = &top.sceneObject();
        }
        // The changes to sorting get a frame to take effect before the picture and the tap are
        // read.
        runner.step();
        EXPECT_TRUE(near(centrePixel(), c.drawn));
        EXPECT_EQ(tappedAtCentre(), c.tapped);
        // The cover goes before the next row, with one more step for the removal, so a row does
        // not see the cover of an earlier one.
        if (cover) engine::destroy(*cover);
        runner.step();
    }
}

TEST_F(CanvasLayersTest, CanvasGroupsMultiplyAlphaIntoTheSubtreeAndCanLetTapsThrough) {
    // Lies behind the panel, in plain blue without red: what shows through adds nothing to the red
    // channel, and a tap passing the panel lands here.
    w::button("Under", *root, {0, 0}, {800, 800}, kBlue);
    SceneObject& panel = w::object("Panel", *root, {0, 0}, {600, 600});
    SceneObject& inner = w::object("Inner", panel.transform(), {0, 0}, {600, 600});
    w::button("Face", inner.transform(), {0, 0}, {400, 400}, Color::white());
    CanvasGroup& outerGroup = panel.addComponent<CanvasGroup>();
    CanvasGroup& innerGroup = inner.addComponent<CanvasGroup>();

    struct Case {
        float outer, inner;
        bool blocks;
        float expectedRed;  // white face over blue: red shows the face's share
        std::string tapped;
    };
    // Red equals outer times inner, as in 0.5 * 0.5 = 0.25. In the last row only the outer group
    // stops blocking, and that is enough to let the tap past Face, two levels further down.
    const Case cases[] = {
        {1, 1, true, 1, "Face"},
        {0.5f, 1, true, 0.5f, "Face"},
        {0.5f, 0.5f, true, 0.25f, "Face"},
        {0, 1, false, 0, "Under"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outer << " x " << c.inner);
        outerGroup.setAlpha(c.outer);
        innerGroup.setAlpha(c.inner);
        outerGroup.setBlocksRaycasts(c.blocks);
        runner.step();
        EXPECT_NEAR(centrePixel().r, c.expectedRed, 0.02f);
        EXPECT_EQ(tappedAtCentre(), c.tapped);
    }
    // The last row left this group at alpha 0 and not blocking. Disabling it must undo both
    // effects, so Face is fully visible and takes the tap again.
    outerGroup.setEnabled(false);
    runner.step();
    EXPECT_NEAR(centrePixel().r, 1, 0.02f) << "a disabled group has no effect";
    EXPECT_EQ(tappedAtCentre(), "Face");
}

TEST_F(CanvasLayersTest, AnOverrideSortedCanvasKeepsItsAncestorsGroupAlphaAndPlacement) {
    // The list is shifted by 200 and the card inside it by -200, so the card lands on the centre
    // only if its own canvas still follows the parent's placement.
    SceneObject& list = w::object("List", *root, {200, 0}, {600, 600});
    list.addComponent<CanvasGroup>().setAlpha(0.5f);
    w::image("Card", list.transform(), {-200, 0}, {200, 200}, Color::white());
    Canvas& own = ui.find("Canvas/List/Card").addComponent<Canvas>();
    own.setOverrideSorting(true);
    own.setSortingOrder(30);
    runner.step();
    // White at alpha 0.5 over black gives 0.5, so the group on the list still fades a card that
    // sorts by itself.
    EXPECT_NEAR(centrePixel().r, 0.5f, 0.02f) << "at list x 200 - 200, half faded";
}

}  // namespace
