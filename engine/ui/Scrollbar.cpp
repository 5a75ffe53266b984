/*
 * Keeps a value and a handle share, both from 0 to 1, and expresses them as the handle's anchors,
 * so the handle follows the track when that is resized. Drags are turned into values through
 * setValue(), which places the handle before telling listeners.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Scrollbar::Scrollbar(const Scrollbar& other)
    : Behaviour(other),
      DragHandler(other),
      handle_(other.handle_),
      value_(other.value_),
      size_(other.size_) {}

void Scrollbar::remapRefs(const CloneMap& map) {
    map.remap(handle_);
}

void Scrollbar::setValue(float value) {
    const float clamped = clamp01(value);
    if (clamped == value_) return;
    setValueWithoutNotify(clamped);
    onValueChanged_.invoke(value_);
}

void Scrollbar::setValueWithoutNotify(float value) {
    value_ = clamp01(value);
    placeHandle();
}

void Scrollbar::setSize(float size) {
    size_ = clamp01(size);
    placeHandle();
}

void Scrollbar::setHandleRect(RectTransform* handle) {
    handle_ = handle;
    placeHandle();
}

RectTransform* Scrollbar::track() const {
    RectTransform* h = handle_.get();
    RectTransform* parent = h ? h->parentRect() : nullptr;
    return parent ? parent : dynamic_cast<RectTransform*>(&transform());
}

void Scrollbar::placeHandle() {
    RectTransform* h = handle_.get();
    if (!h) return;
    // The handle can move over 1 - size of the track: value 0.5 and size 0.2 cover 0.4 to 0.6.
    const float bottom = value_ * (1 - size_);
    h->setAnchors({0, bottom}, {1, bottom + size_});
    h->setSizeDelta({0, 0});
    h->setAnchoredPosition({0, 0});
}

void Scrollbar::onBeginDrag(const PointerEventData&) {
    dragStartValue_ = value_;
}

void Scrollbar::onDrag(const PointerEventData& event) {
    const RectTransform* t = track();
    if (!t || !isActiveAndEnabled()) return;
    // Track units per screen pixel, from the track's world corners.
    const auto corners = t->worldCorners();
    const float trackPixels = corners[1].y - corners[0].y;
    const float travel = trackPixels * (1 - size_);
    // A handle as large as the track has nowhere to go, and the division below needs a positive
    // travel. A 200 pixel track with size 0.2 leaves 160, so dragging up 40 adds 0.25.
    if (travel <= 0) return;
    setValue(dragStartValue_ + (event.position.y - event.pressPosition.y) / travel);
}

}  // namespace engine
