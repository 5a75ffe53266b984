/*
 * Follows each pointer from down to release and turns it into down, up, click and drag calls on
 * widgets. handle() keeps one PointerState per pointer id: a down event fills it, moves work on
 * it, and an up or cancel finishes and erases it, so other events for an id without a down are
 * ignored. The state holds objects, not handlers; handlerOn() looks the handler up again before
 * later calls, so one disabled in the meantime is skipped.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPasses.h"

namespace engine {
namespace detail {

bool handlerComponentOn(const Component& component) {
    if (!component.isAlive()) return false;
    const auto* b = dynamic_cast<const Behaviour*>(&component);
    // A component that is not a Behaviour has no enabled state to ask for, so being alive is
    // enough.
    return !b || b->isActiveAndEnabled();
}

SceneObject* parentObjectOf(const SceneObject& object) {
    Transform* parent = object.transform().parent();
    return parent ? &parent->sceneObject() : nullptr;
}

}  // namespace detail

namespace {

struct PointerState {
    PointerEventData data;
    Ref<SceneObject> press;  // holder of the down/up handler
    Ref<SceneObject> click;  // holder of the click handler, while a click may come
    Ref<SceneObject> drag;   // holder of the drag handler
    bool dragging = false;
};

std::map<int, PointerState>& pointers() {
    static std::map<int, PointerState> map;
    return map;
}

SceneObject* hitObject(Vec2 position) {
    Graphic* hit = raycast(position);
    return hit ? &hit->sceneObject() : nullptr;
}

template <class T>
T* handlerOn(const Ref<SceneObject>& holder) {
    SceneObject* o = holder.get();
    if (!o) return nullptr;
    // findHandler() climbs to the parents, so the owner must be compared with the holder;
    // otherwise a parent's handler would get the call once the holder's own is disabled.
    SceneObject* owner = nullptr;
    T* handler = findHandler<T>(o, &owner);
    return owner == o ? handler : nullptr;
}

void sendUp(PointerState& p) {
    if (auto* up = handlerOn<PointerUpHandler>(p.press)) up->onPointerUp(p.data);
    // Cleared so that a press taken over by a drag gets no second up call on release.
    p.press = nullptr;
}

void beginDrag(PointerState& p) {
    p.dragging = true;
    // When the drag belongs to another object, such as a list around a button, the press ends
    // first and its click is dropped. When one object holds both, the click stays possible.
    if (p.press.get() != p.drag.get()) {
        sendUp(p);
        p.click = nullptr;
    }
    if (auto* d = handlerOn<DragHandler>(p.drag)) d->onBeginDrag(p.data);
}

void pointerDown(PointerState& p) {
    SceneObject* hit = hitObject(p.data.position);
    SceneObject* pressOwner = nullptr;
    SceneObject* clickOwner = nullptr;
    SceneObject* dragOwner = nullptr;
    auto* down = findHandler<PointerDownHandler>(hit, &pressOwner);
    findHandler<PointerClickHandler>(hit, &clickOwner);
    auto* drag = findHandler<DragHandler>(hit, &dragOwner);
    // Without a down handler the click holder counts as pressed, so pressedObject() can still name
    // it.
    p.press = pressOwner ? pressOwner : clickOwner;
    p.click = clickOwner;
    p.drag = dragOwner;
    p.dragging = false;
    if (down) down->onPointerDown(p.data);
    if (drag && drag->dragsAtOnce()) beginDrag(p);
}

void pointerMove(PointerState& p) {
    if (!p.drag) return;
    if (!p.dragging) {
        const auto* d = handlerOn<DragHandler>(p.drag);
        if (!d) return;
        // Measured from the press point, not the last position, so small moves add up: 6 pixels
        // and then 5 more the same way make 11 and start the drag.
        if (Vec2::distance(p.data.position, p.data.pressPosition) < EventSystem::kDragThreshold) return;
        beginDrag(p);
    }
    if (auto* d = handlerOn<DragHandler>(p.drag)) d->onDrag(p.data);
}

void pointerUp(PointerState& p, bool cancelled) {
    SceneObject* clickTarget = p.click.get();
    sendUp(p);
    if (!cancelled && clickTarget) {
        SceneObject* releaseOwner = nullptr;
        findHandler<PointerClickHandler>(hitObject(p.data.position), &releaseOwner);
        // Compares handler owners rather than the graphics hit, so pressing a button's icon and
        // releasing on its label still clicks.
        if (releaseOwner == clickTarget) {
            if (auto* click = handlerOn<PointerClickHandler>(Ref<SceneObject>(clickTarget)))
                click->onPointerClick(p.data);
        }
    }
    // Runs on cancel too, so a drag that began is also told that it ended.
    if (p.dragging) {
        if (auto* d = handlerOn<DragHandler>(p.drag)) d->onEndDrag(p.data);
    }
}

}  // namespace

void EventSystem::handle(const PointerEvent& e) {
    auto& map = pointers();
    if (e.type == PointerEvent::Type::Down) {
        PointerState& p = map[e.pointerId];
        p = PointerState{};
        p.data = {e.pointerId, e.position, e.position, {}};
        pointerDown(p);
        return;
    }
    const auto it = map.find(e.pointerId);
    if (it == map.end()) return;
    PointerState& p = it->second;
    // Must come before the position is overwritten, as it needs the previous one.
    p.data.delta = e.position - p.data.position;
    p.data.position = e.position;
    if (e.type == PointerEvent::Type::Move) {
        pointerMove(p);
        return;
    }
    pointerUp(p, e.type == PointerEvent::Type::Cancel);
    map.erase(it);
}

void EventSystem::processFrame() {
    for (const PointerEvent& e : Input::pointerEvents()) handle(e);
}

void EventSystem::reset() {
    pointers().clear();
}

SceneObject* EventSystem::pressedObject(int pointerId) {
    const auto it = pointers().find(pointerId);
    if (it == pointers().end()) return nullptr;
    if (SceneObject* d = it->second.drag.get(); d && it->second.dragging) return d;
    return it->second.press.get();
}

}  // namespace engine
