#pragma once
// A component with the engine's hooks, its own timers by name and its routines.
//
// Hooks (override what you need; the engine calls them, see FrameLoop.h):
// - awake(): once, when the behaviour is added (inside a build -- a scene or a
//   prefab builder -- when the build is complete, so bound fields are set);
//   also when the object is inactive.
// - onEnable()/onDisable(): each time the behaviour becomes active and enabled,
//   or stops being so. onDisable also runs at the end of the frame of a destroy.
// - start(): once, at the start of the first frame in which it is active and
//   enabled (so after every awake of the build that made it).
// - update()/lateUpdate(): every frame while active and enabled.
// - onDestroy(): at the end of the frame in which the behaviour or its object
//   was destroyed (when it had awoken).
//
// Timers run on the scaled clock (invokeRealtime: on real time, also at time
// scale 0), also while the object is inactive or the behaviour disabled; they
// die with it. Several timers may share a name; cancel and isInvoking see
// both clocks. Routines stop when the object is deactivated or destroyed (not
// when only the behaviour is disabled), except those started to last until
// destroyed, which go on while the object is hidden.

#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {

// How long a routine may run: until its object is hidden, or until destroyed.
enum class RoutineLife { WhileActive, UntilDestroyed };

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs fn `delay` seconds from now, in the timer pass of that frame (a delay
    // of 0 means this frame's pass, never inside this call).
    void invoke(std::string_view name, float delay, std::function<void()> fn);
    // Runs fn after `firstDelay`, then every `period` (> 0) seconds; after a long
    // frame once for every period that has elapsed.
    void invokeRepeating(std::string_view name, float firstDelay, float period, std::function<void()> fn);
    // invoke() on the unscaled clock: closing steps of panels that pause the game.
    void invokeRealtime(std::string_view name, float delay, std::function<void()> fn);
    void cancelInvoke();
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;
    bool isInvoking() const;

    // Runs the routine at once up to its first wait. Refused (logged, empty
    // handle) once destroyed, and while the object is inactive unless it is
    // to last until destroyed.
    RoutineHandle startRoutine(Routine routine, RoutineLife life = RoutineLife::WhileActive);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

protected:
    Behaviour();
    // A copy keeps the enabled flag; it awakes, enables and starts as new.
    Behaviour(const Behaviour& other);

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class BuildScope;

    void doAwake();
    // Calls a hook; an exception escaping it is logged, and the frame goes on.
    void callHook(void (Behaviour::*hook)(), const char* hookName);
    // Brings onEnable/onDisable in line with enabled + active + awake.
    void refreshEnabledState();
    void forceDisable();
    void cancelTimersAndRoutines();

    bool enabled_ = true;
    bool awakened_ = false;
    bool enabledState_ = false;  // onEnable ran without a matching onDisable
    bool started_ = false;
    bool startQueued_ = false;
    int registryIndex_ = -1;  // place in the scene manager's update list
};

}  // namespace engine
