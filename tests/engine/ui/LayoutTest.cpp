/*
 * Lays out children in grids, rows and columns and compares where they land with positions worked
 * out by hand. Most tests call layoutNow() on one group to get a result at once; the last one runs
 * a frame to check that the regular pass handles nested groups in the right order. Positions are
 * measured from the parent's top-left corner with y growing downwards, so they read like the
 * padding and spacing that produce them.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
namespace w = engine::widgets;

class LayoutTest : public enginetest::UiFixture {
protected:
    // The top-left corner of a child relative to its parent's top-left.
    Vec2 topLeft(SceneObject& child) {
        // The parent must carry a LayoutGroup, since the result of getComponent is dereferenced
        // without a check.
        const engine::Rect parent =
            rt(*child.transform().parent()->sceneObject().getComponent<engine::LayoutGroup>()).rect();
        const engine::Rect r = rt(child).rect();
        const engine::Vec3 p = child.transform().localPosition();
        // rect() is relative to the pivot and y points up, so the child's top edge is subtracted
        // from the parent's. In a 900 x 600 parent, a 150 x 150 cell at local (-365, 210) gives x
        // = -365 - 75 + 450 = 10 and y = 300 - (210 + 75) = 15.
        return {p.x + r.x - parent.x, (parent.y + parent.height) - (p.y + r.y + r.height)};
    }
};

TEST_F(LayoutTest, GridPutsFivePerRowWithPaddingAndSpacing) {
    auto& canvas = w::canvas("Canvas");
    SceneObject& root = w::object("Root", canvas.transform(), {}, {900, 600});
    auto& grid = root.addComponent<engine::GridLayoutGroup>();
    grid.cellSize = {150, 150};
    grid.spacing = {20, 30};
    grid.padding = {10, 10, 15, 0};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 5;
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 12; ++i) cells.push_back(&w::object("cell" + std::to_string(i), root.transform()));
    cells[3]->setActive(false);  // hidden cells take no place

    grid.layoutNow();
    // Eleven cells in five columns need three rows, the last holding a single cell.
    EXPECT_EQ(grid.gridSize(11), (std::pair<int, int>{5, 3}));
    EXPECT_EQ(topLeft(*cells[0]), (Vec2{10, 15}));
    EXPECT_EQ(topLeft(*cells[2]), (Vec2{10 + 2 * 170, 15}));
    // Cell 3 is hidden, so cell 4 takes the fourth slot. One column is 150 + 20 = 170 wide, which
    // puts it at x 520.
    EXPECT_EQ(topLeft(*cells[4]), (Vec2{10 + 3 * 170, 15}));
    EXPECT_EQ(topLeft(*cells[6]), (Vec2{10, 15 + 180})) << "the sixth shown cell starts the second row";
    // The eleventh shown cell opens the third row. One row is 150 + 30 = 180 high, which gives y
    // 375.
    EXPECT_EQ(topLeft(*cells[11]), (Vec2{10, 15 + 2 * 180}));
    EXPECT_EQ(rt(*cells[0]).size(), (Vec2{150, 150}));

    // Flexible: as many columns as fit.
    grid.constraint = engine::GridLayoutGroup::Constraint::Flexible;
    // Padding leaves 880 of 900. Five cells with their four gaps take 830, and a sixth would need
    // 1000.
    EXPECT_EQ(grid.gridSize(11).first, 5);
    rt(root).setSizeDelta({500, 600});
    // 480 is left here. Two columns take 320 and three would need 490.
    EXPECT_EQ(grid.gridSize(11).first, 2);
    EXPECT_EQ(grid.gridSize(0), (std::pair<int, int>{0, 0}));
}

TEST_F(LayoutTest, RowsAndColumnsAlignKeepOrControlSizesAndShareSpareRoom) {
    auto& canvas = w::canvas("Canvas");
    SceneObject& bar = w::object("Bar", canvas.transform(), {}, {1000, 200});
    auto& row = bar.addComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 10;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    SceneObject& a = w::object("a", bar.transform(), {}, {283, 238});
    SceneObject& b = w::object("b", bar.transform(), {}, {200, 100});

    // Not controlling sizes: children keep theirs; the block is centred.
    row.layoutNow();
    // The block is 493 wide, so 253.5 is left on each side. That a is taller than the bar, 238
    // against 200, does not change its size.
    const float start = (1000 - (283 + 10 + 200)) / 2.0f;
    EXPECT_FLOAT_EQ(topLeft(a).x, start);
    EXPECT_FLOAT_EQ(topLeft(b).x, start + 293);
    EXPECT_FLOAT_EQ(topLeft(b).y, 50) << "centred across";
    EXPECT_EQ(rt(a).size(), (Vec2{283, 238}));

    // Force-expand shares the room; controlling the width hands it to the children.
    row.childForceExpandWidth = true;
    row.childControlWidth = true;
    row.padding = {20, 20, 0, 0};
    row.layoutNow();
    // Padding leaves 960, and the gap and the children's own widths use 493 of it. The remaining
    // 467 is split evenly, so each child grows by 233.5 and a becomes 516.5 wide.
    const float share = (960 - 10 - 483) / 2.0f;
    EXPECT_FLOAT_EQ(rt(a).size().x, 283 + share);
    EXPECT_FLOAT_EQ(topLeft(b).x, 20 + 283 + share + 10);

    auto& column =
        w::object("Column", canvas.transform(), {}, {300, 1000}).addComponent<engine::VerticalLayoutGroup>();
    column.spacing = 7;
    SceneObject& r1 = w::object("r1", column.transform(), {}, {300, 120});
    SceneObject& r2 = w::object("r2", column.transform(), {}, {300, 80});
    column.layoutNow();
    EXPECT_FLOAT_EQ(topLeft(r1).y, 0);
    // The first row's 120 plus the spacing of 7.
    EXPECT_FLOAT_EQ(topLeft(r2).y, 127);
}

TEST_F(LayoutTest, TheLayoutPassRunsEveryFrameParentsFirst) {
    auto& canvas = w::canvas("Canvas");
    SceneObject& outer = w::object("Outer", canvas.transform(), {}, {600, 600});
    auto& column = outer.addComponent<engine::VerticalLayoutGroup>();
    column.childControlWidth = true;
    column.childForceExpandWidth = true;
    SceneObject& inner = w::object("Inner", outer.transform(), {}, {100, 200});
    // Aligned to the right, so the item's position depends on how wide the inner group was when it
    // was laid out.
    inner.addComponent<engine::HorizontalLayoutGroup>().childAlignment = engine::TextAnchor::UpperRight;
    SceneObject& item = w::object("Item", inner.transform(), {}, {50, 50});

    // Nothing calls layoutNow() here; the frame's own pass has to do the work. The inner group
    // starts 100 wide, and only if the outer one widens it first can the item end at 600 - 50 =
    // 550.
    runner.step();
    EXPECT_FLOAT_EQ(rt(inner).size().x, 600) << "the outer group sized the inner one";
    EXPECT_FLOAT_EQ(topLeft(item).x, 550) << "and the inner one used that size in the same pass";
}

}  // namespace
