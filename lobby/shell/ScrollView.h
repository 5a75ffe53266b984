#pragma once
// The chapter carousel: a snapping scroll view of the 20 chapter records. A
// selection scrolls the chosen chapter to the middle; a drag snaps to one.

#include <functional>
#include <vector>

#include "core/state/ItemData.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/SnapScrollView.h"

namespace game {

// What the carousel and its cells share.
struct Context {
    int SelectedIndex = -1;
    std::function<void(int index, std::function<void()> action)> OnCellClicked;
};

class ScrollView : public engine::Behaviour {
public:
    static constexpr float kSelectSeconds = 0.35f;

    engine::Ref<engine::SnapScrollView> scroller;
    // Called whenever the selection changes.
    std::function<void(int index)> onSelectionChanged;

    Context& context() { return context_; }
    const std::vector<ItemData>& items() const { return items_; }
    // The record of a cell, or nullptr outside the list.
    const ItemData* item(int index) const;

    // Hands the records to the view, which refreshes its cells.
    void UpdateData(const std::vector<ItemData>& items);
    // Selects and scrolls to `index` (0.35 s, out-cubic), then `action`;
    // nothing (and no action) outside the list or on the selection itself.
    void SelectCell(int index, std::function<void()> action = {});
    void SelectNextCell() { SelectCell(context_.SelectedIndex + 1); }
    void SelectPrevCell() { SelectCell(context_.SelectedIndex - 1); }

protected:
    void start() override { Wire(); }

private:
    // Connects the cells' presses and the drag's snap (once the scene set the scroller).
    void Wire();
    void UpdateSelection(int index);

    bool wired_ = false;

    Context context_;
    std::vector<ItemData> items_;
};

}  // namespace game
