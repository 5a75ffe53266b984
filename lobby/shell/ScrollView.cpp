/*
 * Keeps the selected chapter, the cells and the snapping scroller in step. Cell presses come in
 * through the shared context and drags through the scroller's event; both end in UpdateSelection,
 * which redraws the cells and tells the listener.
 */
#include "lobby/shell/ScrollView.h"

#include "engine/tween/Ease.h"

namespace game {

void ScrollView::Wire() {
    // Both start and UpdateData call this, in either order, and the flag keeps the scroller's
    // listener from being added twice.
    if (wired_) return;
    wired_ = true;
    context_.OnCellClicked = [this](int index, std::function<void()> action) {
        SelectCell(index, std::move(action));
    };
    if (auto* view = scroller.get()) {
        // A drag that settles on another chapter selects it.
        view->onSelectionChanged().addListener([this](int index) {
            if (index != context_.SelectedIndex) UpdateSelection(index);
        });
    }
}

const ItemData* ScrollView::item(int index) const {
    return index >= 0 && index < static_cast<int>(items_.size()) ? &items_[static_cast<std::size_t>(index)]
                                                                 : nullptr;
}

void ScrollView::UpdateData(const std::vector<ItemData>& items) {
    Wire();
    items_ = items;
    if (auto* view = scroller.get()) view->setTotalCount(static_cast<int>(items_.size()));
}

void ScrollView::SelectCell(int index, std::function<void()> action) {
    if (index < 0 || index >= static_cast<int>(items_.size()) || index == context_.SelectedIndex) return;
    // The index changes before the scroll starts, so a snap reported on this same cell is ignored
    // by the check in Wire.
    UpdateSelection(index);
    if (auto* view = scroller.get()) {
        view->scrollTo(static_cast<float>(index), kSelectSeconds, engine::Ease::OutCubic, std::move(action));
    }
}

void ScrollView::UpdateSelection(int index) {
    context_.SelectedIndex = index;
    if (auto* view = scroller.get()) view->refresh();
    if (onSelectionChanged) onSelectionChanged(index);
}

}  // namespace game
