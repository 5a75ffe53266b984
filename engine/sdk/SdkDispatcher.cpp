/*
 * Runs posted callbacks once their delay has passed, driven by the update of a Pump component that
 * the first post creates. Due times use unscaled time, so the game's time scale does not stretch
 * them.
 */
#include "engine/sdk/SdkDispatcher.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace engine {

SdkDispatcher& SdkDispatcher::instance() {
    static SdkDispatcher dispatcher;
    return dispatcher;
}

void SdkDispatcher::post(float delay, std::function<void()> fn) {
    ensurePump();
    // A negative delay counts as 0.
    const double due = Time::unscaledTimeAsDouble() + std::max(0.0f, delay);
    entries_.push_back({due, nextOrder_++, std::move(fn)});
}

void SdkDispatcher::clear() {
    entries_.clear();
    if (Pump* pump = pump_.get()) destroy(pump->sceneObject());
    pump_.reset();
}

void SdkDispatcher::dispatch(double now) {
    // Only what was posted before this pass; a callback may post more.
    const std::uint64_t cutoff = nextOrder_;
    for (;;) {
        auto next = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->order >= cutoff || it->due > now) continue;
            // The earliest due time goes first, and equal times go in posting order: of two
            // entries due at 2.0, order 3 runs before order 4.
            if (next == entries_.end() || it->due < next->due || (it->due == next->due && it->order < next->order))
                next = it;
        }
        if (next == entries_.end()) return;
        // Moved out and erased before the call, since fn may post or clear and so invalidate the
        // iterator.
        std::function<void()> fn = std::move(next->fn);
        entries_.erase(next);
        fn();
    }
}

void SdkDispatcher::ensurePump() {
    if (pump_) return;
    SceneObject& holder = SceneObject::create("SdkDispatcher");
    SceneManager::dontDestroyOnLoad(holder);
    pump_ = &holder.addComponent<Pump>();
}

void SdkDispatcher::Pump::update() { SdkDispatcher::instance().dispatch(Time::unscaledTimeAsDouble()); }

}  // namespace engine
