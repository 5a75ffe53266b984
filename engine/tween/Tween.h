#pragma once
// Handles to running tweens and sequences. A handle is a small value; copies
// refer to the same tween. Once the tween has ended or was killed, the handle
// tests inactive and every call on it does nothing.
//
// Settings take effect when given before the tween starts (its first update);
// loops, ease, callbacks and the clock may also change while it runs. Options
// of a tween inside a sequence are fixed when it is added.

#include <concepts>
#include <cstdint>
#include <functional>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenNode.h"

namespace engine {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vec2> ||
                     std::same_as<T, Vec3> || std::same_as<T, Color>;

class TweenHandle {
public:
    TweenHandle() = default;

    // The tween exists: waiting out its delay, running, or held by a live sequence.
    bool isActive() const { return node() != nullptr; }
    // Active and moving its values now: past its delay (for a tween inside a
    // sequence: reached and not yet at its end).
    bool isPlaying() const;
    void kill(bool complete = false) const;

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }
    bool operator==(const TweenHandle&) const = default;

protected:
    friend class TweenManager;
    TweenHandle(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    TweenNode* node() const;

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0 never names a tween
};

// The options every tween and sequence has, returning the handle's own type
// so calls chain: tween::scale(t, 1, 0.3f).setUnscaled().onComplete(fn).
template <class Self>
class TweenSettings : public TweenHandle {
public:
    Self& setDelay(float seconds) {
        if (TweenNode* n = node(); n && !n->started && !n->parent) n->delay = seconds;
        return self();
    }
    // count below 0: endless. A tween inside a sequence plays its loops once through.
    Self& setLoops(int count, LoopType type = LoopType::Restart) {
        if (TweenNode* n = node(); n && !n->parent) {
            n->loops = count == 0 ? 1 : count;
            n->loopType = type;
        }
        return self();
    }
    // Unscaled tweens run on real time, also at time scale 0.
    Self& setUnscaled(bool unscaled = true) {
        if (TweenNode* n = node()) n->unscaled = unscaled;
        return self();
    }
    // The object the tween belongs to: kill-by-target finds it by this, and it
    // dies quietly once the object is destroyed.
    Self& setTarget(Object& target) {
        if (TweenNode* n = node()) {
            n->target.reset(&target);
            n->hasTarget = true;
        }
        return self();
    }
    Self& onStart(std::function<void()> fn) {
        if (TweenNode* n = node()) n->onStart = std::move(fn);
        return self();
    }
    Self& onUpdate(std::function<void()> fn) {
        if (TweenNode* n = node()) n->onUpdate = std::move(fn);
        return self();
    }
    Self& onComplete(std::function<void()> fn) {
        if (TweenNode* n = node()) n->onComplete = std::move(fn);
        return self();
    }

protected:
    using TweenHandle::TweenHandle;
    TweenSettings() = default;
    explicit TweenSettings(const TweenHandle& handle) : TweenHandle(handle) {}

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
public:
    Tween() = default;
    explicit Tween(const TweenHandle& handle) : TweenSettings(handle) {}

    Tween& setEase(Ease ease);
    Tween& setEase(EaseCurve curve);
    // The duration given at creation is a speed in units per second; the
    // duration follows from the distance when the tween starts.
    Tween& setSpeedBased(bool speedBased = true);

    // Aims the tween at a new end and restarts its run (from the current value
    // when snapStart; else from the old start). A new duration, or speed for a
    // speed-based tween, when newDuration >= 0. False (and logged) when the
    // value type is not the tween's or the tween is inside a sequence.
    template <TweenValue T>
    bool changeEndValue(T end, float newDuration, bool snapStart);
    template <TweenValue T>
    bool changeEndValue(T end, bool snapStart = false) {
        return changeEndValue(end, -1.0f, snapStart);
    }
};

class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(const TweenHandle& handle) : TweenSettings(handle) {}

    // After everything so far.
    Sequence& append(const TweenHandle& tween);
    // At the start of the item added last.
    Sequence& join(const TweenHandle& tween);
    // At a time from the sequence's start.
    Sequence& insert(float at, const TweenHandle& tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float at, std::function<void()> fn);

    // Length of one loop as built so far.
    float length() const;

private:
    void place(float at, const TweenHandle& tween);
};

}  // namespace engine
