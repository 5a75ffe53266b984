#pragma once
// Turns this frame's pointer events into widget events: down on the topmost
// raycast target's handler, click on release over the same handler, drags
// after the drag threshold. The frame loop's input stage runs it.

#include <map>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

class EventSystem {
public:
    // Pixels a pointer moves before a press becomes a drag.
    static constexpr float kDragThreshold = 10;

    // Handles Input::pointerEvents() of this frame.
    static void processFrame();
    static void handle(const PointerEvent& event);
    // Forgets presses and drags in progress.
    static void reset();

    // The object that currently holds a press or drag of this pointer.
    static SceneObject* pressedObject(int pointerId);
};

// The first enabled component implementing T on the object or above it.
template <class T>
T* findHandler(SceneObject* from, SceneObject** owner = nullptr);

}  // namespace engine

namespace engine {

namespace detail {
bool handlerComponentOn(const Component& component);
SceneObject* parentObjectOf(const SceneObject& object);
}  // namespace detail

template <class T>
T* findHandler(SceneObject* from, SceneObject** owner) {
    for (SceneObject* o = from; o; o = detail::parentObjectOf(*o)) {
        for (int i = 0; i < o->componentCount(); ++i) {
            Component& c = o->component(i);
            auto* handler = dynamic_cast<T*>(&c);
            if (handler && detail::handlerComponentOn(c)) {
                if (owner) *owner = o;
                return handler;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
