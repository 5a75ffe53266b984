/*
 * Reduces three conditions (awoken, enabled, object active in the hierarchy) to one state and
 * calls onEnable and onDisable as it changes. setEnabled and doAwake both end in
 * refreshEnabledState, which also queues start with SceneManager. Timers and routines are filed
 * under the behaviour's address, so cancelling by owner ends them all, and hooks are called
 * through callHook, which keeps a std::exception from stopping the frame.
 */
#include "engine/scene/Behaviour.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routines.h"
#include "engine/time/Timers.h"

namespace engine {

Behaviour::Behaviour() = default;

Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

// The schedulers and the update list know this behaviour by raw pointer, so both must let go of it
// before its memory is freed.
Behaviour::~Behaviour() {
    cancelTimersAndRoutines();
    SceneManager::unregisterBehaviour(*this);
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshEnabledState();
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && sceneObject().activeInHierarchy();
}

void Behaviour::invoke(std::string_view name, float delay, std::function<void()> fn) {
    if (!isAlive()) return;
    Timers::main().add(this, name, delay, 0, std::move(fn));
}

void Behaviour::invokeRepeating(std::string_view name, float firstDelay, float period,
                                std::function<void()> fn) {
    if (!isAlive()) return;
    // Negated so that NaN is refused along with 0 and below; a period of 0 is what invoke passes
    // for a one-shot timer.
    if (!(period > 0)) {
        Log::error("Repeating timer \"" + std::string(name) + "\" needs a period above 0");
        return;
    }
    Timers::main().add(this, name, firstDelay, period, std::move(fn));
}

void Behaviour::invokeRealtime(std::string_view name, float delay, std::function<void()> fn) {
    if (!isAlive()) return;
    Timers::realtime().add(this, name, delay, 0, std::move(fn));
}

void Behaviour::cancelInvoke() {
    Timers::main().cancel(this);
    Timers::realtime().cancel(this);
}
void Behaviour::cancelInvoke(std::string_view name) {
    Timers::main().cancel(this, name);
    Timers::realtime().cancel(this, name);
}
bool Behaviour::isInvoking(std::string_view name) const {
    return Timers::main().pending(this, name) || Timers::realtime().pending(this, name);
}
bool Behaviour::isInvoking() const {
    return Timers::main().pending(this) || Timers::realtime().pending(this);
}

RoutineHandle Behaviour::startRoutine(Routine routine, RoutineLife life) {
    const bool untilDestroyed = life == RoutineLife::UntilDestroyed;
    if (!isAlive() || (!untilDestroyed && !sceneObject().activeInHierarchy())) {
        Log::error("Routine not started: \"" + sceneObject().name() + "\" is inactive or destroyed");
        return {};
    }
    return Routines::main().start(this, std::move(routine), untilDestroyed);
}

void Behaviour::stopRoutine(RoutineHandle handle) {
    Routines::main().stop(handle);
}
void Behaviour::stopAllRoutines() {
    Routines::main().stopAll(this);
}

void Behaviour::callHook(void (Behaviour::*hook)(), const char* hookName) {
    try {
        (this->*hook)();
    } catch (const std::exception& e) {
        Log::error(std::string("Exception in ") + hookName + " of \"" + sceneObject().name() +
                   "\": " + e.what());
    }
}

void Behaviour::doAwake() {
    if (awakened_ || !isAlive()) return;
    // Set before the hook so that a nested doAwake returns at once; setEnabled(false) inside awake
    // then keeps onEnable from running below.
    awakened_ = true;
    callHook(&Behaviour::awake, "awake");
    refreshEnabledState();
}

void Behaviour::refreshEnabledState() {
    const bool target = awakened_ && enabled_ && sceneObject().activeInHierarchy();
    if (target == enabledState_) return;
    if (target && !isAlive()) return;  // nothing turns on once destroyed
    // Stored before the hook runs: if onEnable calls setEnabled(false), the nested call finds true
    // here and runs onDisable.
    enabledState_ = target;
    if (target) {
        if (!started_ && !startQueued_) SceneManager::queueStart(*this);
        callHook(&Behaviour::onEnable, "onEnable");
    } else {
        callHook(&Behaviour::onDisable, "onDisable");
    }
}

// For destruction, where enabled_ and the object's active state may still be true and
// refreshEnabledState would therefore see no change.
void Behaviour::forceDisable() {
    if (!enabledState_) return;
    enabledState_ = false;
    callHook(&Behaviour::onDisable, "onDisable");
}

void Behaviour::cancelTimersAndRoutines() {
    cancelInvoke();
    Routines::main().stopAll(this);
}

}  // namespace engine
