/*
 * Buffers pointer and key events and turns them into one snapshot per frame. The queue methods
 * only append; beginFrame() clears the one-frame flags, drains both queues and lets admit() filter
 * pointers and update the held and primary state that the getters read. All of it lives in one
 * static state, so beginFrame() has to run once per frame, before the polls, or old presses would
 * linger.
 */
#include "engine/ui/Input.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

struct InputState {
    std::vector<PointerEvent> queuedPointers;
    std::vector<std::pair<Key, bool>> queuedKeys;
    std::vector<PointerEvent> framePointers;
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    std::vector<int> pointersHeld;
    int primary = -1;  // pointer id, -1 when none is down
    bool primaryDown = false;
    bool primaryUp = false;
    Vec2 primaryPosition;
    bool multiTouch = true;
};

// Input is read and written on the main thread only.
InputState& state() {
    static InputState s;
    return s;
}

std::size_t index(Key key) {
    return static_cast<std::size_t>(key);
}

bool isHeld(const InputState& s, int id) {
    return std::find(s.pointersHeld.begin(), s.pointersHeld.end(), id) != s.pointersHeld.end();
}

// Updates held pointers and the primary pointer; false when multi-touch is off
// and the event belongs to a second pointer.
bool admit(InputState& s, const PointerEvent& e) {
    const bool held = isHeld(s, e.pointerId);
    if (e.type == PointerEvent::Type::Down) {
        // A repeated Down is dropped, so an id is listed at most once and a single Up clears it.
        if (held) return false;
        if (!s.multiTouch && !s.pointersHeld.empty()) return false;
        s.pointersHeld.push_back(e.pointerId);
        // Only a Down can claim the primary role. If the primary lifts while another finger stays,
        // there is no primary until the next press.
        if (s.primary < 0) {
            s.primary = e.pointerId;
            s.primaryDown = true;
        }
    } else if (e.type == PointerEvent::Type::Move) {
        // The mouse may hover with no button held; other pointers move only while down.
        if (!held && e.pointerId != Input::kMousePointer) return false;
    } else {
        // Drops the release of a pointer whose Down was refused or forgotten by reset(), so no
        // release is passed on without its press.
        if (!held) return false;
        std::erase(s.pointersHeld, e.pointerId);
        if (s.primary == e.pointerId) {
            s.primary = -1;
            s.primaryUp = true;
        }
    }
    // A released primary is already -1 here, so its last position is still recorded. Mouse hover
    // also lands here while there is no primary.
    if (s.primary == e.pointerId || s.primary < 0) s.primaryPosition = e.position;
    return true;
}

}  // namespace

void Input::queuePointer(PointerEvent event) {
    state().queuedPointers.push_back(event);
}

void Input::queueKey(Key key, bool down) {
    // Filtering here keeps index() inside the arrays when beginFrame() applies the queue.
    if (key == Key::Unknown || key >= Key::Count) return;
    state().queuedKeys.emplace_back(key, down);
}

void Input::beginFrame() {
    InputState& s = state();
    s.down.fill(false);
    s.up.fill(false);
    for (const auto& [key, pressed] : s.queuedKeys) {
        // Each event is compared with the state left by the one before it. A press and release in
        // the same frame set both down and up and leave held false, while a repeated press sets
        // neither.
        if (pressed && !s.held[index(key)]) s.down[index(key)] = true;
        if (!pressed && s.held[index(key)]) s.up[index(key)] = true;
        s.held[index(key)] = pressed;
    }
    s.queuedKeys.clear();

    s.primaryDown = false;
    s.primaryUp = false;
    s.framePointers.clear();
    for (const PointerEvent& e : s.queuedPointers) {
        if (admit(s, e)) s.framePointers.push_back(e);
    }
    s.queuedPointers.clear();
}

const std::vector<PointerEvent>& Input::pointerEvents() {
    return state().framePointers;
}

bool Input::getKey(Key key) {
    return key < Key::Count && state().held[index(key)];
}
bool Input::getKeyDown(Key key) {
    return key < Key::Count && state().down[index(key)];
}
bool Input::getKeyUp(Key key) {
    return key < Key::Count && state().up[index(key)];
}

bool Input::anyKey() {
    const InputState& s = state();
    // anyKeyDown() catches a tap that began and ended within this frame, which the held state no
    // longer shows.
    return !s.pointersHeld.empty() || std::find(s.held.begin(), s.held.end(), true) != s.held.end() ||
           anyKeyDown();
}
bool Input::anyKeyDown() {
    const InputState& s = state();
    const bool pointerDown =
        std::any_of(s.framePointers.begin(), s.framePointers.end(),
                    [](const PointerEvent& e) { return e.type == PointerEvent::Type::Down; });
    return pointerDown || std::find(s.down.begin(), s.down.end(), true) != s.down.end();
}

bool Input::getMouseButton() {
    return state().primary >= 0;
}
bool Input::getMouseButtonDown() {
    return state().primaryDown;
}
bool Input::getMouseButtonUp() {
    return state().primaryUp;
}
Vec2 Input::mousePosition() {
    return state().primaryPosition;
}
int Input::pointersDown() {
    return static_cast<int>(state().pointersHeld.size());
}

bool Input::multiTouchEnabled() {
    return state().multiTouch;
}
void Input::setMultiTouchEnabled(bool enabled) {
    state().multiTouch = enabled;
}

void Input::reset() {
    // Multi-touch is a setting rather than input, so it is carried over the reset.
    const bool multiTouch = state().multiTouch;
    state() = InputState{};
    state().multiTouch = multiTouch;
}

}  // namespace engine
