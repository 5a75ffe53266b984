#pragma once
// Shows the game in the window: input from its events, the screen size from
// its drawing area, and each frame drawn at the render stage.

#include <memory>

#include "engine/app/FrameLoop.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/FrameRenderer.h"

namespace engine {

class SdlWindow;

class WindowPresenter {
public:
    WindowPresenter(SdlWindow& window, FrameLoop& loop);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    FrameRenderer& frameRenderer() { return frame_; }
    Renderer& renderer() { return renderer_; }

private:
    FrameLoop& loop_;
    Renderer renderer_;
    FrameRenderer frame_;
    FrameLoop::HandlerId renderHandler_ = 0;
};

}  // namespace engine
