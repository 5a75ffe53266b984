#pragma once
// The game window on SDL2: portrait, sized to fit the screen, resizable. It
// polls events (closing the window ends it), clears and presents. Offscreen
// mode uses SDL's dummy video driver and the software renderer, so the whole
// path runs without a display.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlWindow {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    // Width over height of the portrait layout (1080 x 1920).
    static constexpr float kPortraitAspect = 1080.0f / 1920.0f;
    // Share of the usable screen height the window takes at start.
    static constexpr float kScreenHeightShare = 0.9f;
    static constexpr int kFallbackWidth = 540;
    static constexpr int kFallbackHeight = 960;

    // Nullptr (logged) when SDL cannot open a window.
    static std::unique_ptr<SdlWindow> open(const std::string& title, bool offscreen);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles every pending event; false once the window was asked to close.
    bool pollEvents();
    // Every polled event goes to these, in the order they were added.
    void addEventHandler(EventHandler handler);

    void clear(Color color);
    void present();

    // Size of the drawing area in pixels.
    int width() const;
    int height() const;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::vector<EventHandler> handlers_;
    bool closed_ = false;
};

}  // namespace engine
