#pragma once
// Pointers and keys, as the window backend (or a test) reports them. Events
// queued during a frame take effect at the next frame's input stage; polls
// ("pressed this frame") answer for the frame in progress.
//
// Pointer 0 is the mouse; fingers have their own ids. With multi-touch off,
// only the first pointer down counts until it is up again.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// clang-format off
enum class Key : std::uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Enter, Escape, Backspace, Tab, Left, Right, Up, Down,
    Count
};
// clang-format on

struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel };
    Type type = Type::Down;
    int pointerId = 0;
    Vec2 position;  // screen pixels, y up
};

class Input {
public:
    static constexpr int kMousePointer = 0;

    static void queuePointer(PointerEvent event);
    static void queueKey(Key key, bool down);

    // Takes the queued events into the new frame. The frame loop's input stage.
    static void beginFrame();
    // This frame's pointer events, in the order they came.
    static const std::vector<PointerEvent>& pointerEvents();

    static bool getKey(Key key);
    static bool getKeyDown(Key key);
    static bool getKeyUp(Key key);
    // Any key or pointer held, or gone down this frame.
    static bool anyKey();
    static bool anyKeyDown();

    // The primary pointer (mouse or first finger).
    static bool getMouseButton();
    static bool getMouseButtonDown();
    static bool getMouseButtonUp();
    static Vec2 mousePosition();
    static int pointersDown();

    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool enabled);

    // Forgets queued events, held keys and pointers (tests, scene resets).
    static void reset();
};

}  // namespace engine
