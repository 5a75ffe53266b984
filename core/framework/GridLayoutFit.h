#pragma once
// Spreads a grid list's cells over the canvas width (one column less than
// would fit, the spare width shared out as spacing) and sizes the list's
// parent to hold every row, with room for an optional drawings strip below.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

class GridLayoutFit : public engine::Behaviour {
public:
    static constexpr const char* kCanvasName = "Canvas";
    // Height kept below the grid for the drawings strip.
    static constexpr float kDrawingsHeight = 340;

    engine::Ref<engine::GridLayoutGroup> gridLayout;  // set with the scene
    engine::Ref<engine::RectTransform> canvas;        // the root canvas's rectangle
    engine::Ref<engine::RectTransform> Drawings;      // optional, set with the scene
    int Number = 0;                                   // columns
    int curChildCount = 0;
    bool isFrist = true;

    void init();
    void FitContent(int number);

protected:
    void onEnable() override;
    void start() override;
    void update() override;

private:
    void FindCanvas();
    int ChildCount() const { return transform().childCount(); }
};

}  // namespace game
