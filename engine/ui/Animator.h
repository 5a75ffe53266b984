#pragma once
// Plays keyframed clips (AnimationClip) on its object's subtree by state
// name: play() starts a state at a normalised time (0 start, 1 end) and
// samples it at once; each frame's animation pass moves it on by the frame's
// time x speed. A state that does not loop stops at its end and calls the
// end callback once per play. Speed 0 holds the pose: a carousel cell plays
// its "scroll" state at its position along the view and holds it there.
// Scaled time by default; unscaled for panels over a paused game.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Animated.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/AnimationClip.h"

namespace engine {

class Animator : public Behaviour, public Animated {
public:
    Animator() = default;
    Animator(const Animator& other);
    Component* cloneInto(SceneObject& copy) const override { return cloneAs(*this, copy); }

    // A state per clip, by the clip's name (a clip of the same name replaces it).
    void addClip(std::shared_ptr<const AnimationClip> clip);
    bool hasState(std::string_view state) const;

    // Unknown states are logged and change nothing.
    void play(std::string_view state, float normalizedTime = 0);
    // Empty before the first play.
    const std::string& currentState() const { return state_; }
    float normalizedTime() const;
    // A state is moving on (not at the end of a clip that does not loop).
    bool isPlaying() const;

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    bool useUnscaledTime() const { return unscaledTime_; }
    void setUseUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // Called with the state's name when a state that does not loop ends.
    std::function<void(const std::string& state)> onEnd;

    // Moves the current state on by `seconds` (x speed) and samples it.
    void advance(float seconds);
    void advanceAnimation(float scaledDelta, float unscaledDelta) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    const AnimationClip* current() const;

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::string state_;
    float time_ = 0;
    float speed_ = 1;
    bool unscaledTime_ = false;
    bool ended_ = false;
};

}  // namespace engine
