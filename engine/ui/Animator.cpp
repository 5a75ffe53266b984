/*
 * Keeps a list of clips and a position in one of them, named by state_; current() looks the clip
 * up by name on each use. play() sets the position and poses the subtree at once, while the
 * per-frame pass enters through advanceAnimation(), which picks a clock and hands its delta to
 * advance(). ended_ links the two: advance() sets it when a non-looping clip runs out and then
 * does nothing until play() clears it.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The copy plays what the original played, from the same point; the end
// callback is wiring made in code and is not copied.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      Animated(),
      clips_(other.clips_),
      state_(other.state_),
      time_(other.time_),
      speed_(other.speed_),
      unscaledTime_(other.unscaledTime_),
      ended_(other.ended_) {}

void Animator::addClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    // Replacing the clip that is playing leaves state_ and time_ alone, so the new clip carries on
    // from the same second.
    std::erase_if(clips_, [&](const auto& c) { return c->name() == clip->name(); });
    clips_.push_back(std::move(clip));
}

bool Animator::hasState(std::string_view state) const {
    return std::any_of(clips_.begin(), clips_.end(), [&](const auto& c) { return c->name() == state; });
}

const AnimationClip* Animator::current() const {
    for (const auto& c : clips_) {
        if (c->name() == state_) return c.get();
    }
    return nullptr;
}

void Animator::play(std::string_view state, float normalizedTime) {
    if (!hasState(state)) {
        Log::error("\"" + sceneObject().name() + "\" has no animation state \"" + std::string(state) + "\"");
        return;
    }
    state_.assign(state);
    const AnimationClip* clip = current();
    time_ = clip->length() * normalizedTime;
    ended_ = false;
    // ended_ stays false here, so a clip started at its end still reports it: with length 2 and
    // normalizedTime 1, time_ is 2 and the next forward advance() calls onEnd.
    if (!clip->loop() && time_ >= clip->length() && speed_ > 0) time_ = clip->length();
    clip->sample(transform(), time_);
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = current();
    return clip && clip->length() > 0 ? time_ / clip->length() : 0;
}

bool Animator::isPlaying() const {
    const AnimationClip* clip = current();
    return clip && !ended_ && (clip->loop() || time_ < clip->length());
}

void Animator::advance(float seconds) {
    const AnimationClip* clip = current();
    if (!clip || ended_) return;
    const float step = seconds * speed_;
    if (step == 0) return;
    time_ += step;
    const float length = clip->length();
    if (clip->loop()) {
        // fmod keeps the sign of its dividend, so adding the length and reducing again handles
        // backward steps: with length 2, -0.5 stays -0.5, then becomes 1.5. A zero length is kept
        // out because fmod by zero gives NaN.
        if (length > 0) time_ = std::fmod(std::fmod(time_, length) + length, length);
        clip->sample(transform(), time_);
        return;
    }
    time_ = std::clamp(time_, 0.0f, length);
    clip->sample(transform(), time_);
    // Playing backwards into 0 does not count as an end.
    if (time_ < length || step < 0) return;
    // Set before the callback, so that a play() made inside onEnd can clear it and the new state
    // runs on.
    ended_ = true;
    if (!onEnd) return;
    try {
        onEnd(state_);
    } catch (const std::exception& e) {
        Log::error("Animation end of \"" + sceneObject().name() + "\" failed: " + e.what());
    }
}

void Animator::advanceAnimation(float scaledDelta, float unscaledDelta) {
    advance(unscaledTime_ ? unscaledDelta : scaledDelta);
}

void Animator::onEnable() {
    registerAnimated();
}

void Animator::onDisable() {
    unregisterAnimated();
}

}  // namespace engine
