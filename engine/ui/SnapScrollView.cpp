/*
 * Turns a scroll position counted in items into a row of recycled cells. Drags and advance move
 * position_ through setPosition, and updateCells then works out which items are in view and gives
 * each one a pool slot by its index modulo the pool size. Each tick, advance takes the first case
 * that applies: a timed scroll, a drag, a pull back from beyond an end, inertia, or a snap from
 * rest. A drag cancels a timed scroll, while snapNow starts one.
 */
#include "engine/ui/SnapScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// Used both as a speed in items per second and as the distance from an item that still counts as
// resting on it.
constexpr float kStopVelocity = 0.001f;
constexpr float kVelocityFollow = 10;

}  // namespace

bool SnapScrollCell::visible() const {
    return sceneObject().activeSelf();
}

void SnapScrollCell::updatePosition(float position) {
    SnapScrollView* v = view_.get();
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!v || !rt) return;
    // With position 0.7, scrollOffset 0.5 and a view 500 long, the cell sits 100 units right of
    // its anchor, or 100 below it when vertical, since y points up.
    const float along = (position - v->scrollOffset) * v->viewSize();
    rt->setAnchoredPosition(v->vertical ? Vec2{0, -along} : Vec2{along, 0});
}

float SnapScrollView::viewSize() const {
    const auto* rt = dynamic_cast<const RectTransform*>(&transform());
    if (!rt) return 0;
    return vertical ? rt->size().y : rt->size().x;
}

void SnapScrollView::setTotalCount(int count) {
    total_ = std::max(0, count);
    updateCells(true);
}

void SnapScrollView::refresh() {
    updateCells(true);
}

void SnapScrollView::ensurePool(int count) {
    // Destroyed cells go first, so the count below covers live ones only.
    std::erase_if(cells_, [](const Ref<SnapScrollCell>& c) { return !c; });
    if (!factory_) return;
    Transform& parent = container_ ? *container_ : transform();
    while (static_cast<int>(cells_.size()) < count) {
        SnapScrollCell* cell = factory_(parent);
        if (!cell) {
            Log::error("snap scroll view cell factory made no cell: " + sceneObject().name());
            // Stopping here keeps a failing factory from looping forever; the view then works with
            // the smaller pool.
            return;
        }
        cell->view_ = this;
        // Hidden until updateCells assigns it an item.
        cell->sceneObject().setActive(false);
        cells_.emplace_back(cell);
    }
}

void SnapScrollView::updateCells(bool forceContent) {
    if (cellInterval <= 0) return;
    // The first item at or after the view's start, and its position.
    const float p = position_ - scrollOffset / cellInterval;
    // With the defaults and position_ 0, p is -2.5, so the first index is -2 at position 0.1 and
    // needed is 6. The positions run 0.1, 0.3, 0.5 and so on, which puts item 0 at 0.5.
    const int firstIndex = static_cast<int>(std::ceil(p));
    const float firstPosition = (static_cast<float>(firstIndex) - p) * cellInterval;
    const int needed = static_cast<int>(std::ceil((1 - firstPosition) / cellInterval)) + 1;
    ensurePool(needed);
    const int pool = static_cast<int>(cells_.size());
    for (int i = 0; i < pool; ++i) {
        // The index can be negative and the C++ remainder keeps its sign, hence the second modulo:
        // in a pool of 6, index -2 gets slot 4. Consecutive indices fill each slot once, so no
        // cell is left showing an old item.
        const int index = firstIndex + i;
        const float position = firstPosition + static_cast<float>(i) * cellInterval;
        // A cell keeps its item while that item stays in view.
        SnapScrollCell* cell = cells_[static_cast<std::size_t>(((index % pool) + pool) % pool)].get();
        if (!cell) continue;
        if (index < 0 || index >= total_ || position > 1 || i >= needed) {
            cell->sceneObject().setActive(false);
            continue;
        }
        const bool wasHidden = !cell->sceneObject().activeSelf();
        // A cell that was hidden gets its content again even for the same item, as the data may
        // have changed while it was off.
        if (forceContent || cell->index_ != index || wasHidden) {
            cell->index_ = index;
            cell->sceneObject().setActive(true);
            cell->updateContent(index);
        }
        cell->updatePosition(position);
    }
}

void SnapScrollView::setPosition(float position) {
    // An unchanged position costs nothing, so a changed count or new data has to go through
    // updateCells directly.
    if (position == position_) return;
    position_ = position;
    updateCells(false);
}

void SnapScrollView::jumpTo(int index) {
    // Clearing the timed scroll drops its onComplete without calling it.
    autoScroll_ = {};
    velocity_ = 0;
    position_ = static_cast<float>(index);
    updateCells(false);
}

void SnapScrollView::scrollTo(float position, float duration, Ease ease, std::function<void()> onComplete) {
    scrollTo(position, duration, EaseCurve::fromFunction([ease](float t) { return applyEase(ease, t); }),
             std::move(onComplete));
}

void SnapScrollView::scrollTo(float position, float duration, const EaseCurve& curve,
                              std::function<void()> onComplete) {
    velocity_ = 0;
    if (duration <= 0) {
        // Cleared before the callback, so onComplete may start a scroll of its own. Handling zero
        // durations here also keeps advance from dividing by zero.
        autoScroll_ = {};
        setPosition(position);
        if (onComplete) onComplete();
        return;
    }
    autoScroll_ = {true, position_, position, duration, 0, curve, std::move(onComplete)};
}

// Signed distance back into range, 0 when inside: with 5 items, -0.5 gives 0.5 and 4.6 gives -0.6.
// An empty view has 0 as its only valid position.
float SnapScrollView::boundsOffset(float position) const {
    const float last = static_cast<float>(std::max(0, total_ - 1));
    if (position < 0) return -position;
    if (position > last) return last - position;
    return 0;
}

void SnapScrollView::snapNow() {
    if (total_ <= 0) return;
    const int target = std::clamp(static_cast<int>(std::lround(position_)), 0, total_ - 1);
    scrollTo(static_cast<float>(target), snapDuration, snapEase);
    // Raised as the snap starts, not when it arrives. Coming after scrollTo, it lets a listener's
    // own scroll or jump replace the snap.
    onSelectionChanged_.invoke(target);
}

float SnapScrollView::pointerAlongAxis(Vec2 screen) const {
    const Vec3 local = transform().inverseTransformPoint({screen.x, screen.y, 0});
    // Negated when vertical because items run downward while y points up, matching updatePosition.
    return vertical ? -local.y : local.x;
}

void SnapScrollView::onBeginDrag(const PointerEventData& event) {
    if (!isActiveAndEnabled()) return;
    autoScroll_ = {};
    velocity_ = 0;
    dragging_ = true;
    dragStartPointer_ = pointerAlongAxis(event.pressPosition);
    dragStartPosition_ = position_;
}

void SnapScrollView::onDrag(const PointerEventData& event) {
    if (!dragging_) return;
    const float size = viewSize();
    if (size <= 0 || cellInterval <= 0) return;
    const float moved = (pointerAlongAxis(event.position) - dragStartPointer_) / size / cellInterval;
    // Worked out from the drag's start instead of adding up steps, so errors don't build up. In a
    // view 500 long with interval 0.2, a pointer move of 100 is one item, subtracted because the
    // content follows the pointer.
    float position = dragStartPosition_ - moved * scrollSensitivity;
    const float offset = boundsOffset(position);
    // position + offset is the nearer end; rubberDelta sets how far past it the view may be
    // pulled.
    if (offset != 0) position += offset - rubberDelta(offset, 1);
    setPosition(position);
}

void SnapScrollView::onEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    // With inertia on, advance does the snapping once the speed has dropped.
    if (!inertia && snap) snapNow();
}

void SnapScrollView::advance(float dt) {
    if (dt <= 0) return;
    if (autoScroll_.active) {
        autoScroll_.elapsed += dt;
        const float t = std::min(1.0f, autoScroll_.elapsed / autoScroll_.duration);
        const float eased = autoScroll_.ease.empty() ? t : autoScroll_.ease.evaluate(t);
        setPosition(lerp(autoScroll_.from, autoScroll_.to, eased));
        if (t >= 1) {
            auto done = std::move(autoScroll_.onComplete);
            // Reset before calling done, or a scroll started by the callback would be wiped.
            autoScroll_ = {};
            if (done) done();
        }
        previous_ = position_;
        return;
    }
    if (dragging_) {
        // The speed is smoothed over frames: moving 0.1 items in 0.02 s is 5 items per second, and
        // a factor of 0.2 takes velocity_ from 0 to 1.
        if (inertia)
            velocity_ = lerp(velocity_, (position_ - previous_) / dt, std::min(1.0f, dt * kVelocityFollow));
        previous_ = position_;
        return;
    }
    const float offset = boundsOffset(position_);
    if (offset != 0) {
        float speed = velocity_;
        setPosition(smoothDamp(position_, position_ + offset, speed, elasticity, dt));
        velocity_ = std::abs(speed) < kStopVelocity ? 0 : speed;
        if (boundsOffset(position_) == 0 || velocity_ == 0) {
            velocity_ = 0;
            if (snap) snapNow();
        }
    } else if (velocity_ != 0) {
        // Raising the rate to dt makes the slowdown independent of frame rate: 0.03 of the speed
        // is left after one second.
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_) < kStopVelocity) velocity_ = 0;
        if (snap && std::abs(velocity_) < snapVelocityThreshold) {
            velocity_ = 0;
            snapNow();
        } else {
            setPosition(position_ + velocity_ * dt);
        }
    } else if (snap && std::abs(position_ - std::round(position_)) > kStopVelocity && total_ > 0) {
        // Reached at rest between items, for instance after a slow drag or a scrollTo to a
        // fractional position. The distance test keeps a settled view from reporting a selection
        // every frame.
        snapNow();
    }
    previous_ = position_;
}

void SnapScrollView::lateUpdate() {
    advance(Time::unscaledDeltaTime());
}

}  // namespace engine
