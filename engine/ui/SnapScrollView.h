#pragma once
// A scroll view of cells that snaps to one item at a time (the chapter
// carousel). Items are counted, not owned: a cell is told its item index and
// reads its own data. Cells are made from a factory and recycled; each visible
// cell hears its position along the view (0 at the start, 1 at the end;
// `scrollOffset` is the selected spot) every time the scroll moves, and lays
// itself out from it. After a drag the view snaps to the nearest item and
// reports it. Runs on unscaled time.

#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Signal.h"

namespace engine {

class RectTransform;
class SnapScrollView;

class SnapScrollCell : public Behaviour {
public:
    int index() const { return index_; }
    bool visible() const;

    // The view gives the cell an item.
    virtual void updateContent(int index) { (void)index; }
    // Position 0..1 along the view. By default the cell moves along the
    // view's axis, the position at scrollOffset at the view's centre.
    virtual void updatePosition(float position);

protected:
    SnapScrollCell() = default;
    SnapScrollView* view() const { return view_.get(); }

private:
    friend class SnapScrollView;
    Ref<SnapScrollView> view_;
    int index_ = -1;
};

class SnapScrollView : public Behaviour, public DragHandler {
public:
    using CellFactory = std::function<SnapScrollCell*(Transform& parent)>;

    SnapScrollView() = default;

    // Cells are made under the container (the view's own object by default).
    void setCellFactory(CellFactory factory) { factory_ = std::move(factory); }
    void setCellContainer(Transform* container) { container_ = container; }

    float cellInterval = 0.2f;  // position distance between neighbouring items
    float scrollOffset = 0.5f;  // position of the selected item
    bool vertical = false;
    float scrollSensitivity = 1;
    bool inertia = true;
    float decelerationRate = 0.03f;
    float elasticity = 0.1f;
    bool snap = true;
    float snapVelocityThreshold = 0.5f;  // items per second
    float snapDuration = 0.3f;
    Ease snapEase = Ease::OutCubic;

    int totalCount() const { return total_; }
    // Sets the item count and refreshes every visible cell.
    void setTotalCount(int count);
    // Gives every visible cell its content and position again.
    void refresh();

    // In items: 2.0 has item 2 at the selected spot.
    float scrollPosition() const { return position_; }
    void jumpTo(int index);
    // Scrolls over `duration` seconds of unscaled time; onComplete runs when it
    // arrives (not when another scroll or a drag takes over).
    void scrollTo(float position, float duration, Ease ease = Ease::OutCubic,
                  std::function<void()> onComplete = nullptr);
    void scrollTo(float position, float duration, const EaseCurve& curve,
                  std::function<void()> onComplete = nullptr);
    bool scrolling() const { return autoScroll_.active; }
    bool dragging() const { return dragging_; }

    // The item a snap after a drag settles on.
    Signal<int>& onSelectionChanged() { return onSelectionChanged_; }

    const std::vector<Ref<SnapScrollCell>>& cells() const { return cells_; }
    // Size of the view along its axis, in local units.
    float viewSize() const;

    void advance(float seconds);

    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onEndDrag(const PointerEventData& event) override;

protected:
    void lateUpdate() override;

private:
    void setPosition(float position);
    void updateCells(bool forceContent);
    void ensurePool(int count);
    float boundsOffset(float position) const;
    void snapNow();
    float pointerAlongAxis(Vec2 screen) const;

    CellFactory factory_;
    Ref<Transform> container_;
    std::vector<Ref<SnapScrollCell>> cells_;
    int total_ = 0;
    float position_ = 0;
    float velocity_ = 0;
    bool dragging_ = false;
    float dragStartPointer_ = 0;
    float dragStartPosition_ = 0;
    float previous_ = 0;

    struct AutoScroll {
        bool active = false;
        float from = 0;
        float to = 0;
        float duration = 0;
        float elapsed = 0;
        EaseCurve ease;
        std::function<void()> onComplete;
    } autoScroll_;

    Signal<int> onSelectionChanged_;
};

}  // namespace engine
