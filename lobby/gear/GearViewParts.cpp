/*
 * Static builders assemble widget trees under a parent the caller passes in and hand back the
 * parts it must wire up; nothing is remembered here between calls. CardGrid returns an empty
 * content rect as tall as its view, so FitGrid has to run again whenever cards are added or
 * removed. Child order is part of the contract: SetLabel writes to child 0, which LabelButton
 * fills before anything else can be attached.
 */
#include "lobby/gear/GearViewParts.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"

namespace game {
namespace {

namespace w = engine::widgets;

constexpr engine::Vec2 kDotSize{36, 36};
// Measured from the owner's edges to the dot's centre. Half a dot is 18, so it sticks out 8 past
// the corner.
constexpr float kDotInset = 10;
constexpr engine::Vec2 kStatLabelSize{140, 70};
constexpr engine::Vec2 kStatValueSize{260, 70};
constexpr int kStatFontSize = 44;
constexpr engine::Color kListColor{0.09f, 0.11f, 0.17f, 1};

// The cast is unchecked, so the object must have been created with a RectTransform.
engine::RectTransform& Rect(engine::SceneObject& object) {
    return static_cast<engine::RectTransform&>(object.transform());
}

}  // namespace

engine::Button& GearViewParts::LabelButton(const char* name, engine::Transform& parent, engine::Vec2 position,
                                           engine::Vec2 size, engine::Color color, const std::string& label) {
    engine::Button& button = w::button(name, parent, position, size, color);
    // The label covers the whole button, so it is left out of raycasts and presses land on the
    // button itself.
    w::text(kLabelName, button.transform(), {}, size, label, kButtonFontSize).setRaycastTarget(false);
    return button;
}

SortAndMergeButtons GearViewParts::SortAndMerge(engine::Transform& parent, float y) {
    SortAndMergeButtons buttons;
    buttons.sort = &LabelButton("btn_sort", parent, {-kToolbarX, y}, kButtonSize, kButtonColor,
                                LobbyText::Get("ui_by_level"));
    buttons.merge = &LabelButton("btn_synthetic", parent, {kToolbarX, y}, kButtonSize, kAccentColor,
                                 LobbyText::Get("ui_merge"));
    // Added after the label, which therefore stays child 0 of the merge button.
    buttons.mergeRedDot = &RedDot(buttons.merge->transform(), kButtonSize);
    return buttons;
}

int GearViewParts::NextSort(int sortIndex, int last) {
    // With `last` 3 the order runs 1, 2, 3, 1, while 0 or 4 comes back unchanged.
    if (sortIndex == last) return 1;
    return sortIndex >= 1 && sortIndex < last ? sortIndex + 1 : sortIndex;
}

void GearViewParts::SetLabel(engine::Button* button, const std::string& label) {
    // A null button, or a first child without a Text, makes this a no-op.
    engine::Transform* child = button ? button->transform().child(0) : nullptr;
    if (auto* text = child ? child->sceneObject().getComponent<engine::Text>() : nullptr)
        text->setText(label);
}

engine::Transform& GearViewParts::RedDot(engine::Transform& owner, engine::Vec2 ownerSize) {
    // Offset from the owner's centre: a 280 by 84 button puts the dot at (130, 32).
    const engine::Vec2 at{ownerSize.x / 2 - kDotInset, ownerSize.y / 2 - kDotInset};
    engine::Image& dot = w::image(kRedDotName, owner, at, kDotSize, engine::Color::white(), "Sprite/red_dot");
    dot.setRaycastTarget(false);
    // Starts hidden; the caller keeps the returned transform to switch it on.
    dot.sceneObject().setActive(false);
    return dot.transform();
}

engine::Text& GearViewParts::StatLine(const char* name, engine::Transform& parent, engine::Vec2 position,
                                      const std::string& label, engine::Color color) {
    // The row takes the suffixed name so that the plain `name` belongs to the value text.
    engine::SceneObject& line = w::object(std::string(name) + "Line", parent, position,
                                          {kStatLabelSize.x + kStatValueSize.x, kStatValueSize.y});
    // The row is 400 wide, so left is -200, the label is centred at -130 and the value at 70,
    // leaving no gap between them.
    const float left = -(kStatLabelSize.x + kStatValueSize.x) / 2;
    w::text("Label", line.transform(), {left + kStatLabelSize.x / 2, 0}, kStatLabelSize, label, kStatFontSize,
            engine::TextAnchor::MiddleLeft, color);
    return w::text(name, line.transform(), {left + kStatLabelSize.x + kStatValueSize.x / 2, 0},
                   kStatValueSize, "0", kStatFontSize, engine::TextAnchor::MiddleLeft);
}

engine::RectTransform& GearViewParts::CardGrid(engine::Transform& parent, const char* contentName,
                                               engine::Vec2 position, engine::Vec2 size) {
    engine::Image& view = w::image(std::string(contentName) + "View", parent, position, size, kListColor);
    view.sceneObject().addComponent<engine::RectMask>();
    auto& scroll = view.sceneObject().addComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    engine::SceneObject& content = w::object(contentName, view.transform());
    engine::RectTransform& rect = Rect(content);
    // Anchored along the view's top edge with the pivot at top centre: the width follows the view
    // (a size delta of 0), and a larger height extends the content downwards only.
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    rect.setSizeDelta({0, size.y});
    rect.setAnchoredPosition({0, 0});
    auto& grid = content.addComponent<engine::GridLayoutGroup>();
    grid.cellSize = kCellSize;
    grid.spacing = kCellSpacing;
    grid.padding = {kGridPadding, kGridPadding, kGridPadding, kGridPadding};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Six columns need 6 * 150 + 5 * 18 + 2 * 24 = 1038 units of width, which a narrower view
    // would clip.
    grid.constraintCount = kPerRow;
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    scroll.setContent(&rect);
    return rect;
}

void GearViewParts::FitGrid(engine::RectTransform& content) {
    // Rounds up, so a partly filled row counts in full: 13 cards make 3 rows.
    const int rows = (content.childCount() + kPerRow - 1) / kPerRow;
    // Three rows come to 450 + 2 * 26 + 48 = 550. With no cards the max keeps the gap count from
    // going negative, leaving just the padding.
    const float height = static_cast<float>(rows) * kCellSize.y +
                         static_cast<float>(std::max(rows - 1, 0)) * kCellSpacing.y + 2 * kGridPadding;
    const engine::Transform* view = content.parent();
    // The parent is taken to be the view CardGrid built, again by an unchecked cast; without a
    // parent the card height alone decides.
    const float least = view ? static_cast<const engine::RectTransform*>(view)->size().y : 0;
    content.setSizeDelta({content.sizeDelta().x, std::max(height, least)});
}

void GearViewParts::OpenWithoutTabBar(ViewType view) {
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (!lobby) return;
    // A missing bar does not stop the view from opening. The bar is not shown again here, so that
    // is left to whoever closes the view.
    if (DownBtns* bar = lobby->DownBtns.get()) bar->sceneObject().setActive(false);
    lobby->OpenView(view);
}

}  // namespace game
