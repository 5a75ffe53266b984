#pragma once
// What a widget can receive from a pointer (mouse or finger). A widget takes
// an event by implementing the handler; the event system sends it to the
// first enabled handler found from the hit widget up its parents.

#include "engine/base/Math.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // screen pixels, y up
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // since the previous event of this pointer
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& event) = 0;
};

// Down and up over the same handler, with no drag taken over in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& event) = 0;
};

// A drag starts once the pointer has moved past the drag threshold, or at
// once for handlers that say so (a joystick). A drag taken by another handler
// than the pressed one cancels that press: scrolling a list never clicks a
// cell's button.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData& event) = 0;
    virtual void onEndDrag(const PointerEventData&) {}
    virtual bool dragsAtOnce() const { return false; }
};

}  // namespace engine
