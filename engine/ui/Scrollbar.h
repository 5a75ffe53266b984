#pragma once
// A vertical scrollbar: a value from 0 (bottom) to 1 (top) and a handle that
// covers `size` of the track (the handle's parent rectangle, or the bar's
// own). Dragging the handle moves the value; setting the value tells the
// listeners. Bound to a scroll view (ScrollRect::setVerticalScrollbar), the
// value is the view's vertical position and the size its visible share.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Signal.h"

namespace engine {

class RectTransform;

class Scrollbar : public Behaviour, public DragHandler {
public:
    Scrollbar() = default;
    // A copy keeps its value and handle, not its listeners.
    Scrollbar(const Scrollbar& other);
    Component* cloneInto(SceneObject& copy) const override { return cloneAs(*this, copy); }
    void remapRefs(const CloneMap& map) override;

    float value() const { return value_; }
    // Clamped to 0..1; listeners hear of a change.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float size() const { return size_; }
    // Clamped to 0..1.
    void setSize(float size);

    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* handle);

    Signal<float>& onValueChanged() { return onValueChanged_; }

    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;

private:
    // Places the handle on the track for the value and size.
    void placeHandle();
    RectTransform* track() const;

    Ref<RectTransform> handle_;
    float value_ = 0;
    float size_ = 0.2f;
    float dragStartValue_ = 0;
    Signal<float> onValueChanged_;
};

}  // namespace engine
