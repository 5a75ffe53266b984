#pragma once
// SDL events to the engine's input: the mouse as pointer 0, each finger as a
// pointer of its own, keys, and the screen size when the window changes.
// Points become screen pixels of the drawing area, from the bottom-left.

#include <SDL_events.h>

#include <map>
#include <optional>

#include "engine/base/Math.h"
#include "engine/ui/Input.h"

namespace engine {

class SdlWindow;

Key keyFromSdl(SDL_Keycode key);

class SdlInput {
public:
    // Window size in points and drawing size in pixels (they differ on
    // high-density screens).
    void setSizes(Vec2 windowPoints, Vec2 drawablePixels);

    std::optional<PointerEvent> pointerFrom(const SDL_Event& event);
    // Queues what the event means for Input; true when it was input.
    bool feed(const SDL_Event& event);

    // Sends the window's events here and keeps Screen at its drawing size.
    static void attach(SdlWindow& window);

private:
    int fingerPointer(SDL_FingerID finger, bool release);
    Vec2 fromWindowPoint(float x, float y) const;

    Vec2 window_{1, 1};
    Vec2 drawable_{1, 1};
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
};

}  // namespace engine
