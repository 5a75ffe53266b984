/*
 * Connects a window's events to Input and a FrameRenderer to the loop's Render stage.
 */
#include "engine/app/WindowPresenter.h"

#include "engine/app/SdlInput.h"
#include "engine/app/SdlWindow.h"

namespace engine {

WindowPresenter::WindowPresenter(SdlWindow& window, FrameLoop& loop)
    : loop_(loop), renderer_(window.renderer()) {
    SdlInput::attach(window);
    renderHandler_ =
        loop_.addStageHandler(FrameStage::Render, [this](float, float) { frame_.render(renderer_); });
}

// The handler captures this, so it must be removed here; the loop has to outlive the presenter.
WindowPresenter::~WindowPresenter() {
    loop_.removeStageHandler(renderHandler_);
}

}  // namespace engine
