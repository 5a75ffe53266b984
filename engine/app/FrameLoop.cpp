/*
 * Runs a frame as a fixed sequence of engine passes, with lists of stage handlers between them.
 * runFrame advances the clock first, then runStage hands each handler the scaled and unscaled
 * deltas. Removing a handler only empties its slot; the slot itself goes after the last stage of a
 * frame.
 */
#include "engine/app/FrameLoop.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routines.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Being registered here puts the tween pass ahead of other handlers added to the Tweens stage.
FrameLoop::FrameLoop() {
    addStageHandler(FrameStage::Tweens,
                    [](float scaled, float unscaled) { TweenManager::instance().update(scaled, unscaled); });
}

FrameLoop::HandlerId FrameLoop::addStageHandler(FrameStage stage, StageHandler handler) {
    const HandlerId id = nextId_++;
    stages_[static_cast<std::size_t>(stage)].push_back({id, std::move(handler)});
    return id;
}

// Ids are unique across stages, so the search covers each list; an unknown id changes nothing.
void FrameLoop::removeStageHandler(HandlerId id) {
    for (auto& slots : stages_) {
        for (Slot& slot : slots) {
            if (slot.id == id) {
                slot.handler = nullptr;  // dropped after the frame: a stage may be running it
                removedAny_ = true;
            }
        }
    }
}

void FrameLoop::runStage(FrameStage stage) {
    std::vector<Slot>& slots = stages_[static_cast<std::size_t>(stage)];
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].handler) continue;
        // The try sits inside the loop so that one failing handler does not keep the later ones of
        // its stage from running.
        try {
            slots[i].handler(scaled, unscaled);
        } catch (const std::exception& e) {
            Log::error("Frame stage " + std::to_string(static_cast<int>(stage)) + " failed: " + e.what());
        }
    }
}

void FrameLoop::runFrame(float unscaledDelta) {
    Time::beginFrame(unscaledDelta);
    runStage(FrameStage::Input);
    SceneManager::runStarts();
    SceneManager::runUpdates();
    Timers::main().run();
    Timers::realtime().run();
    Routines::main().run();
    runStage(FrameStage::Tweens);
    runStage(FrameStage::AnimationEvents);
    runStage(FrameStage::Simulation);
    SceneManager::runLateUpdates();
    runStage(FrameStage::Layout);
    // Destroys come before Render, so an object removed in this frame is no longer drawn.
    SceneManager::endOfFrame();
    if (renderEnabled_) runStage(FrameStage::Render);

    // Erasing waits until here because runStage walks the lists by index, and erasing during a
    // stage would shift the slots and skip a handler.
    if (removedAny_) {
        for (auto& slots : stages_) std::erase_if(slots, [](const Slot& s) { return !s.handler; });
        removedAny_ = false;
    }
}

}  // namespace engine
