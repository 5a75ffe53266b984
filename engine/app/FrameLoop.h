#pragma once
// One frame of the game, always in this order:
//  1. Input        stage handlers (pointer raycasts, keys)
//  2. start()      of behaviours that became active and enabled since the last frame
//  3. update()     of active, enabled behaviours
//  4. timers due (scaled, then real-time ones), then routines due
//  5. Tweens       the tween pass (scaled and unscaled, with their callbacks), then stage handlers
//  6. AnimationEvents stage handlers (skeletal and sprite-sheet ends)
//  7. Simulation   stage handlers (the entity world's step and its command playback)
//  8. lateUpdate()
//  9. Layout       stage handlers
// 10. deferred destroys (onDisable, onDestroy), then scene switches that are due
// 11. Render       stage handlers, only when rendering is on (the window turns it on)
//
// The clock (Time) advances at the start of the frame. Subsystems the engine
// core does not own plug into the stages:
//
//   loop.addStageHandler(FrameStage::Tweens, [](float scaled, float unscaled) { ... });
//
// Handlers of one stage run in the order they were added. An exception that
// escapes a handler is logged and the frame goes on.

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

enum class FrameStage { Input, Tweens, AnimationEvents, Simulation, Layout, Render };

class FrameLoop {
public:
    using StageHandler = std::function<void(float scaledDelta, float unscaledDelta)>;
    using HandlerId = int;

    // Every loop drives the tween library in its Tweens stage.
    FrameLoop();

    HandlerId addStageHandler(FrameStage stage, StageHandler handler);
    // Safe from inside a handler.
    void removeStageHandler(HandlerId id);

    void setRenderEnabled(bool enabled) { renderEnabled_ = enabled; }
    bool renderEnabled() const { return renderEnabled_; }

    // Runs one frame lasting `unscaledDelta` seconds of real time.
    void runFrame(float unscaledDelta);

private:
    static constexpr std::size_t kStageCount = static_cast<std::size_t>(FrameStage::Render) + 1;

    struct Slot {
        HandlerId id;
        StageHandler handler;  // empty once removed
    };

    void runStage(FrameStage stage);

    std::array<std::vector<Slot>, kStageCount> stages_;
    HandlerId nextId_ = 1;
    bool renderEnabled_ = false;
    bool removedAny_ = false;
};

}  // namespace engine
