/*
 * Owns an SDL window, its renderer and a hold on SDL's video subsystem. open acquires them in
 * order and, when a later step fails, releases what it already has; the destructor releases them
 * in reverse. Between clear and present the owner of the frame draws through renderer(), while
 * pollEvents drains SDL's queue into the handlers.
 */
#include "engine/app/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Call this before any clean-up, since further SDL calls may replace the text that SDL_GetError
// returns.
void logSdlError(const std::string& what) {
    Log::error(what + ": " + SDL_GetError());
}

// Portrait size that fits the usable area of the first display.
void portraitSize(int& width, int& height) {
    width = SdlWindow::kFallbackWidth;
    height = SdlWindow::kFallbackHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    // A usable height of 1000 gives a window of 506 x 900, fractions being cut off.
    height = static_cast<int>(static_cast<float>(usable.h) * SdlWindow::kScreenHeightShare);
    width = static_cast<int>(static_cast<float>(height) * SdlWindow::kPortraitAspect);
    // On a narrow display the width decides instead: 400 usable points give 400 x 711.
    if (width > usable.w) {
        width = usable.w;
        height = static_cast<int>(static_cast<float>(width) / SdlWindow::kPortraitAspect);
    }
}

// Clamping keeps the cast within 0 to 255, and the added half rounds to nearest: 0.5 becomes 128.
std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, bool offscreen) {
    // SDL picks its video driver during initialisation, so the hint has to come first.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logSdlError("Cannot start SDL video");
        return nullptr;
    }
    int width = 0;
    int height = 0;
    portraitSize(width, height);
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        logSdlError("Cannot open the window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (!offscreen)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software renderer is the fallback for a failed accelerated one and the only choice
    // offscreen.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        logSdlError("Cannot create a renderer");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

// The renderer goes before the window it draws to. SDL_Quit shuts down all of SDL, so other users
// of the library must be done by then.
SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

// A close request does not cut the loop short: handlers still get that event and the rest of the
// queue. closed_ is not cleared again, so later calls keep returning false.
bool SdlWindow::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            closed_ = true;
        }
        for (const EventHandler& handler : handlers_) handler(event);
    }
    return !closed_;
}

// Handlers cannot be taken out again, so whatever one captures must stay valid for as long as the
// window is polled.
void SdlWindow::addEventHandler(EventHandler handler) {
    handlers_.push_back(std::move(handler));
}

void SdlWindow::clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    SDL_RenderClear(renderer_);
}

void SdlWindow::present() {
    SDL_RenderPresent(renderer_);
}

int SdlWindow::width() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

}  // namespace engine
