/*
 * Registers the widget toolkit's and animations' per-frame work as stage handlers that keep no
 * state of their own.
 */
#include "engine/app/UiStages.h"

#include "engine/app/FrameLoop.h"
#include "engine/gfx/Animated.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Call once per loop: a second call would add the handlers again and advance the animations twice
// a frame.
void UiStages::install(FrameLoop& loop) {
    loop.addStageHandler(FrameStage::Input, [](float, float) {
        Input::beginFrame();
        // Layout first, so a press lands on what the player saw.
        Canvas::fitAllToScreen();
        EventSystem::processFrame();
    });
    loop.addStageHandler(FrameStage::AnimationEvents,
                         [](float scaled, float unscaled) { Animated::advanceAll(scaled, unscaled); });
    loop.addStageHandler(FrameStage::Layout, [](float, float) {
        // Canvases are fitted before the groups, so layout works with the current screen size.
        Canvas::fitAllToScreen();
        LayoutGroup::layoutAll();
    });
}

}  // namespace engine
