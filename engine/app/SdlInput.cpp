/*
 * Turns SDL mouse, finger and key events into entries of the Input queue. attach hooks a shared
 * SdlInput to the window: size events refresh the scale, and the others go to feed, which tries
 * pointerFrom first and the keys second. Positions depend on the sizes given to setSizes, so
 * attach sets them once before it registers the handler.
 */
#include "engine/app/SdlInput.h"

#include <SDL.h>

#include <memory>

#include "engine/app/SdlWindow.h"
#include "engine/gfx/Screen.h"

namespace engine {

// Relies on the letters and the digits being consecutive in Key: SDLK_c is SDLK_a + 2 and becomes
// Key::A + 2. Keys without a mapping give Unknown, which feed does not queue.
Key keyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (key - SDLK_0));
    switch (key) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}

// A size with a zero or negative side is ignored and the last good one stays, so fromWindowPoint
// does not divide by zero.
void SdlInput::setSizes(Vec2 windowPoints, Vec2 drawablePixels) {
    if (windowPoints.x > 0 && windowPoints.y > 0) window_ = windowPoints;
    if (drawablePixels.x > 0 && drawablePixels.y > 0) drawable_ = drawablePixels;
}

// SDL counts y from the top, hence the flip. With a 540 x 960 window on 1080 x 1920 pixels, the
// point (100, 200) becomes (200, 1520).
Vec2 SdlInput::fromWindowPoint(float x, float y) const {
    const float sx = drawable_.x / window_.x;
    const float sy = drawable_.y / window_.y;
    return {x * sx, drawable_.y - y * sy};
}

// A finger gets the next number when first seen and keeps it until release. Numbers are not
// reused, so the same finger touching again is a new pointer. The id is read before the erase,
// which lets the Up event carry the id of its Down.
int SdlInput::fingerPointer(SDL_FingerID finger, bool release) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) it = fingers_.emplace(finger, nextFinger_++).first;
    const int id = it->second;
    if (release) fingers_.erase(it);
    return id;
}

std::optional<PointerEvent> SdlInput::pointerFrom(const SDL_Event& e) {
    using Type = PointerEvent::Type;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            return PointerEvent{
                e.type == SDL_MOUSEBUTTONDOWN ? Type::Down : Type::Up, Input::kMousePointer,
                fromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y))};
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return PointerEvent{
                Type::Move, Input::kMousePointer,
                fromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))};
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const Type type = e.type == SDL_FINGERDOWN ? Type::Down
                              : e.type == SDL_FINGERUP ? Type::Up
                                                       : Type::Move;
            const int id = fingerPointer(e.tfinger.fingerId, type == Type::Up);
            // Finger positions are fractions of the window.
            return PointerEvent{type, id, {e.tfinger.x * drawable_.x, (1 - e.tfinger.y) * drawable_.y}};
        }
        default:
            return std::nullopt;
    }
}

bool SdlInput::feed(const SDL_Event& e) {
    if (auto pointer = pointerFrom(e)) {
        Input::queuePointer(*pointer);
        return true;
    }
    // Auto-repeated key-downs are left out, so holding a key queues a single press.
    if ((e.type == SDL_KEYDOWN && e.key.repeat == 0) || e.type == SDL_KEYUP) {
        const Key key = keyFromSdl(e.key.keysym.sym);
        if (key == Key::Unknown) return false;
        Input::queueKey(key, e.type == SDL_KEYDOWN);
        return true;
    }
    return false;
}

// The handler stored in the window shares ownership of the input object, which therefore lives as
// long as the window's handler list. That list belongs to the window, so the captured window
// reference does not outlive its target.
void SdlInput::attach(SdlWindow& window) {
    auto input = std::make_shared<SdlInput>();
    auto updateSizes = [input, &window] {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.window(), &w, &h);
        input->setSizes({static_cast<float>(w), static_cast<float>(h)},
                        {static_cast<float>(window.width()), static_cast<float>(window.height())});
        Screen::setSize(window.width(), window.height());
    };
    updateSizes();
    window.addEventHandler([input, updateSizes](const SDL_Event& e) {
        // SDL can send both events for one resize; the second merely sets the same sizes again.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            updateSizes();
            return;
        }
        input->feed(e);
    });
}

}  // namespace engine
