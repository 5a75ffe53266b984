// Scroll views on unscaled time: positions, drags, springs and snaps.

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SnapScrollView.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
namespace w = engine::widgets;

// The content is 2000 tall in a view 600 tall, which leaves 1400 units of travel. The expected
// positions in these tests are built from those three numbers, so changing a size here changes
// them all.
class ScrollRectTest : public enginetest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto& canvas = w::canvas("Canvas");
        SceneObject& view = w::object("List", canvas.transform(), {}, {400, 600});
        view.addComponent<engine::Image>();
        view.addComponent<engine::RectMask>();
        scroll = &view.addComponent<engine::ScrollRect>();
        SceneObject& content = w::object("Content", view.transform());
        // Both anchors lie on the view's top edge and span its width, so a size delta of {0, 2000}
        // means full width and a height of 2000. With the pivot at the top centre, an anchored y
        // of 0 puts the two top edges together, and a larger y moves the content up.
        rt(content).setAnchors({0, 1}, {1, 1});
        rt(content).setPivot({0.5f, 1});
        rt(content).setSizeDelta({0, 2000});
        rt(content).setAnchoredPosition({0, 0});
        scroll->setContent(&rt(content));
    }

    engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromTheBottomToTheTop) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "content top at the view's top";
    scroll->setVerticalNormalizedPosition(0);
    // Position 0 lines up the bottom edges: 2000 - 600 = 1400.
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 1400);
    scroll->setVerticalNormalizedPosition(0.41f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.41f, 1e-5f);
    // In general y is (1 - position) * 1400, here 0.59 * 1400 = 826.
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 0.59f * 1400, 1e-3f);
}

TEST_F(ScrollRectTest, ABoundScrollbarMovesTheViewAndFollowsIt) {
    auto& canvas = ui.find("Canvas");
    SceneObject& track =
        w::image("Scrollbar", canvas.transform(), {300, 0}, {20, 600}, {0.2f, 0.2f, 0.2f}).sceneObject();
    engine::Scrollbar& bar = track.addComponent<engine::Scrollbar>();
    SceneObject& handle =
        w::image("Handle", track.transform(), {}, {20, 20}, engine::Color::white()).sceneObject();
    bar.setHandleRect(&rt(handle));
    scroll->setVerticalScrollbar(&bar);
    EXPECT_FLOAT_EQ(bar.size(), 0.3f) << "600 of 2000 shown";
    EXPECT_FLOAT_EQ(bar.value(), 1);
    // The handle takes the shown share of the track, 0.3 * 600 = 180, and replaces the height of
    // 20 it was made with.
    EXPECT_EQ(rt(handle).size(), (Vec2{20, 180}));
    // At value 1 the handle fills the top 0.3 of the track, so its lower end is at 0.7 * 600 =
    // 420.
    EXPECT_FLOAT_EQ(rt(handle).anchoredPosition().y + rt(handle).anchorMin().y * 600, 0.7f * 600);

    struct Case {
        float value, contentY;
    };
    // The last row sets a value beyond the range: 2 is treated as 1 and leaves the content at its
    // top.
    const Case cases[] = {{0, 1400}, {0.5f, 700}, {1, 0}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        bar.setValue(c.value);
        EXPECT_NEAR(scroll->content()->anchoredPosition().y, c.contentY, 1e-3f);
    }

    // The loop above went from bar to view; this goes from view to bar, with one frame run before
    // the bar is read.
    scroll->setVerticalNormalizedPosition(0.25f);
    runner.step();
    EXPECT_NEAR(bar.value(), 0.25f, 1e-5f) << "the bar follows the view";
    // The lower anchor runs from 0 to 1 - size, so a value of 0.25 gives 0.25 * 0.7 = 0.175.
    EXPECT_NEAR(rt(handle).anchorMin().y, 0.25f * 0.7f, 1e-5f);

    // The handle can travel 0.7 * 600 = 420 units, so this pull of 105 takes the value from 0.25
    // to about 0.5.
    ui.drag("Canvas/Scrollbar/Handle", {0, 0.25f * 0.7f * 600}, 5);  // a quarter of the handle's travel
    EXPECT_NEAR(bar.value(), 0.5f, 0.02f) << "dragging the handle up scrolls up";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), bar.value(), 1e-3f);
}

TEST_F(ScrollRectTest, ADragMovesTheContentWhichFliesOnAndSpringsBackPastItsEnds) {
    ui.drag("Canvas/List", {0, 300}, 5);
    const float afterDrag = scroll->content()->anchoredPosition().y;
    EXPECT_GE(afterDrag, 300) << "followed the finger, then coasted through the release frame";
    EXPECT_GT(scroll->velocity().y, 0) << "released while moving";
    ui.advance(0.5f);
    const float coasted = scroll->content()->anchoredPosition().y;
    EXPECT_GT(coasted, afterDrag);
    // The wait is long enough for the velocity to reach exactly zero, which the next line compares
    // without a tolerance.
    ui.advance(5);
    EXPECT_EQ(scroll->velocity(), (Vec2{})) << "inertia dies out";

    // Pulled down past the top, it returns to the top, also while the game is paused.
    scroll->setVerticalNormalizedPosition(1);
    // At scale 0 the scaled frame time is zero, so the return to the top below can only come from
    // unscaled time.
    engine::Time::setTimeScale(0);
    ui.drag("Canvas/List", {0, -200}, 5);
    EXPECT_LT(scroll->content()->anchoredPosition().y, 0);
    EXPECT_GT(scroll->content()->anchoredPosition().y, -200) << "the rubber band gives less than the pull";
    ui.advance(2);
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesItsBounds) {
    scroll->movementType = engine::MovementType::Clamped;
    // The content already rests at its top end, so a pull down has to leave it at exactly 0, with
    // no rubber band.
    ui.drag("Canvas/List", {0, -200}, 5);
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 0);
    scroll->setVerticalNormalizedPosition(0);
    ui.drag("Canvas/List", {0, 500}, 5);
    // The extra second gives any speed left from the drag time to push against the bottom end.
    ui.advance(1);
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 1400);
}

// A carousel cell that records what the view tells it.
class Cell : public engine::SnapScrollCell {
public:
    int contents = 0;
    // Starts outside the 0.1 to 0.9 the tests expect, so a cell that was never told its position
    // fails the comparison.
    float position = -1;
    void updateContent(int) override { ++contents; }
    void updatePosition(float p) override {
        position = p;
        // The base class does the default placement; without this call the x of 200 checked below
        // would not be set from the position.
        SnapScrollCell::updatePosition(p);
    }
};

class SnapScrollTest : public enginetest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto& canvas = w::canvas("Canvas");
        SceneObject& o = w::object("Carousel", canvas.transform(), {}, {1000, 400});
        o.addComponent<engine::Image>();
        view = &o.addComponent<engine::SnapScrollView>();
        // Counts each cell made, which lets a test tell reuse from creation. Since this factory
        // builds only Cell components, the downcast in shown() is valid.
        view->setCellFactory([this](engine::Transform& parent) {
            ++made;
            return &w::object("Cell", parent, {}, {200, 300}).addComponent<Cell>();
        });
        // Valid items are 0 to 19.
        view->setTotalCount(20);
    }

    std::vector<Cell*> shown() const {
        std::vector<Cell*> out;
        // The view's list may hold empty entries and hidden cells, so both are filtered out here.
        for (const auto& c : view->cells()) {
            if (c && c->visible()) out.push_back(static_cast<Cell*>(c.get()));
        }
        return out;
    }
    // Gives null when the item is not on show, so a test that dereferences the result relies on
    // the item being in view.
    const Cell* cellFor(int index) const {
        for (Cell* c : shown()) {
            if (c->index() == index) return c;
        }
        return nullptr;
    }

    engine::SnapScrollView* view = nullptr;
    int made = 0;
};

TEST_F(SnapScrollTest, RecyclesAFewCellsAndTellsEachItsPosition) {
    // Interval 0.2 with the selection at 0.5: items 0..2 are in view at the start.
    ASSERT_EQ(shown().size(), 3u);
    ASSERT_TRUE(cellFor(0));
    EXPECT_FLOAT_EQ(cellFor(0)->position, 0.5f);
    // A cell's position is 0.5 + (index - selection) * 0.2. Item 2 gets 0.9, while item 3 would
    // get 1.1 and falls outside the view.
    EXPECT_FLOAT_EQ(cellFor(2)->position, 0.9f);
    // Item 1 has position 0.7, and (0.7 - 0.5) * 1000 puts it 200 units right of the centre.
    EXPECT_FLOAT_EQ(rt(*cellFor(1)).anchoredPosition().x, 200) << "default placement along the view";

    view->jumpTo(10);
    // In the middle of the list both sides fill up: items 8 to 12 at 0.1 to 0.9.
    EXPECT_EQ(shown().size(), 5u);
    EXPECT_FLOAT_EQ(cellFor(8)->position, 0.1f);
    EXPECT_FLOAT_EQ(cellFor(10)->position, 0.5f);
    for (int i = 0; i < 19; ++i) view->jumpTo(i);
    EXPECT_LE(made, 7) << "cells are reused, not made per item";
    view->jumpTo(19);
    // With 19 selected there is room at 0.7 for one more cell, but the list ends there and does
    // not wrap round.
    EXPECT_FALSE(cellFor(20));
}

TEST_F(SnapScrollTest, ScrollToArrivesOverItsDurationThenCallsBack) {
    bool arrived = false;
    engine::Time::setTimeScale(0);
    view->scrollTo(4, 0.35f, engine::Ease::OutCubic, [&] { arrived = true; });
    ui.advance(0.2f);
    // At 0.2 of 0.35 seconds out-cubic gives 1 - 0.43^3, about 0.92, so the position is near 3.7.
    // A linear run would be at about 2.3 and fail.
    EXPECT_GT(view->scrollPosition(), 2.5f) << "out-cubic is past halfway early";
    EXPECT_FALSE(arrived);
    ui.advance(0.2f);
    EXPECT_FLOAT_EQ(view->scrollPosition(), 4);
    EXPECT_TRUE(arrived);

    // A new scroll replaces the old one; the old callback never runs.
    int calls = 0;
    view->scrollTo(8, 1, engine::Ease::OutCubic, [&] { ++calls; });
    ui.advance(0.1f);
    view->scrollTo(6, 0.1f, engine::Ease::OutCubic, nullptr);
    // Runs well past the full second the replaced scroll would have needed, so its callback had
    // time to fire if it were still alive.
    ui.advance(1.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(view->scrollPosition(), 6);
}

TEST_F(SnapScrollTest, ADragSnapsToTheNearestItemAndReportsIt) {
    std::vector<int> selected;
    view->onSelectionChanged().addListener([&](int i) { selected.push_back(i); });
    // Without inertia the point of release alone decides which item is nearest.
    view->inertia = false;
    // Two and a bit cells to the left (a cell is 0.2 of the 1000-unit view).
    ui.drag("Canvas/Carousel", {-430, 0}, 8);
    ui.advance(1);
    // A drag of 430 over cells of 200 is 2.15 items, which snaps to 2. Item 1 is passed on the way
    // but not reported.
    EXPECT_EQ(selected, (std::vector<int>{2}));
    EXPECT_FLOAT_EQ(view->scrollPosition(), 2);

    // Past the first item it springs back and settles on it.
    selected.clear();
    // The list is cleared before the jump, so the single 0 expected at the end covers the jump and
    // the settling together.
    view->jumpTo(0);
    ui.drag("Canvas/Carousel", {300, 0}, 8);
    EXPECT_LT(view->scrollPosition(), 0);
    ui.advance(2);
    EXPECT_FLOAT_EQ(view->scrollPosition(), 0);
    EXPECT_EQ(selected, (std::vector<int>{0}));
}

}  // namespace
