/*
 * init derives the column count and spacing from the canvas width, and FitContent derives the
 * parent's height from the row count. Both onEnable and start run init; after that, update refits
 * the height when the number of children changes, using the columns init stored in Number.
 */
#include "core/framework/GridLayoutFit.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"

namespace game {

void GridLayoutFit::FindCanvas() {
    engine::SceneObject* found = engine::SceneManager::find(kCanvasName);
    canvas = found ? dynamic_cast<engine::RectTransform*>(&found->transform()) : nullptr;
}

void GridLayoutFit::onEnable() {
    if (!canvas) FindCanvas();
    init();
}

void GridLayoutFit::start() {
    // Looks the canvas up even if one was set, where onEnable keeps it. If none is found, init
    // returns without changing anything.
    FindCanvas();
    init();
}

void GridLayoutFit::update() {
    if (ChildCount() != curChildCount) {
        curChildCount = ChildCount();
        FitContent(Number);
    }
    // Runs init once more in the first update that sees children, which covers a list filled after
    // start.
    if (isFrist && ChildCount() > 0) {
        init();
        isFrist = false;
    }
}

void GridLayoutFit::init() {
    engine::GridLayoutGroup* grid = gridLayout.get();
    const engine::RectTransform* root = canvas.get();
    if (!grid || !root) return;
    const float width = root->size().x;
    const float cell = grid->cellSize.x;
    if (cell <= 0) {
        engine::Log::error("GridLayoutFit: cells of no width on " + sceneObject().name());
        return;
    }
    // One column less than fits; at least one, and spacing only between two or more.
    const int columns = std::max(static_cast<int>(width / cell) - 1, 1);
    if (columns > 1) {
        // Width 1000, cells of 200 and a left padding of 10: 5 fit, 4 are used, and the spacing is
        // (1000 - 800 - 20) / 3 = 60.
        grid->spacing.x = (width - cell * static_cast<float>(columns) - 2 * grid->padding.left) /
                          static_cast<float>(columns - 1);
    }
    Number = columns;
    curChildCount = ChildCount();
    FitContent(Number);
}

void GridLayoutFit::FitContent(int number) {
    const engine::GridLayoutGroup* grid = gridLayout.get();
    auto* parent = dynamic_cast<engine::RectTransform*>(transform().parent());
    if (!grid || !parent) return;
    const int columns = std::max(number, 1);
    const int children = ChildCount();
    // Rounds up: 9 children in 4 columns give 2 + 1 = 3 rows.
    const int rows = children / columns + (children % columns != 0 ? 1 : 0);
    // 3 rows of 100 with a top padding of 10 and a spacing of 20 give 300 + 20 + 40 = 360.
    const float height = grid->cellSize.y * static_cast<float>(rows) + 2 * grid->padding.top +
                         grid->spacing.y * static_cast<float>(rows - 1);
    if (engine::RectTransform* drawings = Drawings.get()) {
        parent->setSizeDelta({0, height + kDrawingsHeight});
        drawings->setAnchoredPosition({0, -height});
    } else {
        parent->setSizeDelta({0, height});
    }
}

}  // namespace game
