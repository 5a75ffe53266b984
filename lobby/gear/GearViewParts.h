#pragma once
// Pieces the equipment and character views are both built from: a labelled
// button with a hidden red dot, a stat line, the scrolling grid of cards; and
// their jump to a sub-view, which shows with the tab bar hidden.

#include <string>

#include "engine/base/Math.h"
#include "lobby/shell/ViewType.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The toolbar over a card grid: the sort button at the left, the merge
// button with its red dot at the right.
struct SortAndMergeButtons {
    engine::Button* sort = nullptr;  // child 0 holds the label
    engine::Button* merge = nullptr;
    engine::Transform* mergeRedDot = nullptr;
};

class GearViewParts {
public:
    static constexpr engine::Color kStageColor{0.07f, 0.09f, 0.14f, 1};
    static constexpr engine::Color kButtonColor{0.22f, 0.30f, 0.46f, 1};
    static constexpr engine::Color kAccentColor{0.86f, 0.56f, 0.16f, 1};
    static constexpr engine::Color kAtkColor{1.0f, 0.62f, 0.34f, 1};
    static constexpr engine::Color kHpColor{0.46f, 0.90f, 0.52f, 1};
    static constexpr engine::Color kSoftText{0.72f, 0.76f, 0.86f, 1};
    static constexpr engine::Vec2 kButtonSize{280, 84};
    static constexpr int kButtonFontSize = 40;
    static constexpr const char* kLabelName = "Text";
    static constexpr const char* kRedDotName = "redDot";

    // Card grid: six cards a row.
    static constexpr engine::Vec2 kCellSize{150, 150};
    static constexpr engine::Vec2 kCellSpacing{18, 26};
    static constexpr int kPerRow = 6;
    static constexpr float kGridPadding = 24;

    static constexpr float kToolbarX = 370;  // either button's distance from the centre line

    // A button whose child 0 is its label.
    static engine::Button& LabelButton(const char* name, engine::Transform& parent, engine::Vec2 position,
                                       engine::Vec2 size, engine::Color color, const std::string& label);
    // The sort button (by level to start with) and the merge button, at height `y`.
    static SortAndMergeButtons SortAndMerge(engine::Transform& parent, float y);
    // The order after `sortIndex` among 1 to `last`, back to 1 after the
    // last; an order outside them stays.
    static int NextSort(int sortIndex, int last);
    // The label of a LabelButton.
    static void SetLabel(engine::Button* button, const std::string& label);
    // A hidden red dot at the top-right corner of `owner`.
    static engine::Transform& RedDot(engine::Transform& owner, engine::Vec2 ownerSize);
    // "label" in its colour at the left, the value text after it (returned).
    static engine::Text& StatLine(const char* name, engine::Transform& parent, engine::Vec2 position,
                                  const std::string& label, engine::Color color);
    // A clipped scroll view at `position` of `size`; its content (returned),
    // named `contentName`, is a grid of cards growing downwards.
    static engine::RectTransform& CardGrid(engine::Transform& parent, const char* contentName,
                                           engine::Vec2 position, engine::Vec2 size);
    // The grid's height for the cards it holds (at least its view's height).
    static void FitGrid(engine::RectTransform& content);
    // Hides the tab bar and opens `view`.
    static void OpenWithoutTabBar(ViewType view);
};

}  // namespace game
