#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Math.h"

namespace engine {
namespace {

// Frame deltas like 1/60 do not add up exactly; a tween this close to its end is at its end.
constexpr float kTimeEpsilon = 1e-5f;

}  // namespace

float TweenNode::fullDuration() const {
    if (endless()) return std::numeric_limits<float>::infinity();
    return (started ? duration : requested) * static_cast<float>(std::max(loops, 1));
}

float TweenNode::easeValue(float t) const {
    if (ease == Ease::Custom && !curve.empty()) return curve.evaluate(clamp01(t));
    return applyEase(ease, t);
}

TweenNode::LoopPoint TweenNode::locate(float pos) const {
    if (duration <= 0) return {endless() ? 0 : std::max(loops, 1) - 1, 0};
    if (!endless() && pos >= fullDuration()) return {std::max(loops, 1) - 1, duration};
    const int index = static_cast<int>(pos / duration);
    return {index, std::clamp(pos - static_cast<float>(index) * duration, 0.0f, duration)};
}

float TweenNode::progressAt(float pos) const {
    if (duration <= 0) return 1;
    const LoopPoint p = locate(pos);
    const float t = p.local / duration;
    return forwardLoop(p.index) ? t : 1 - t;
}

void TweenNode::advance(float dt) {
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    gotoPosition(position + dt);
    // An endless tween keeps its position small so float time stays precise;
    // two loops keep the yo-yo direction.
    if (endless() && duration > 0 && position >= 2 * duration) position = std::fmod(position, 2 * duration);
}

void TweenNode::gotoPosition(float pos) {
    if (killed || targetGone()) return;
    if (!started) {
        started = true;
        startup();
        if (onStart) {
            onStart();
            if (killed) return;
        }
    }
    const float full = fullDuration();
    pos = std::max(pos, 0.0f);
    if (pos >= full - kTimeEpsilon) pos = full;
    const float from = position;
    position = pos;
    render(from, pos);
    if (killed) return;
    if (onUpdate) {
        onUpdate();
        if (killed) return;
    }
    // Read again: onUpdate may have re-aimed the tween (changeEndValue rewinds it).
    const bool atEnd = !endless() && position >= fullDuration();
    if (!atEnd) {
        completed = false;
    } else if (!completed) {
        completed = true;
        if (onComplete) onComplete();
    }
}

void TweenNode::forceComplete() {
    if (killed || completed) return;
    if (endless()) loops = (started && duration > 0 ? locate(position).index : 0) + 1;
    // Infinity lands on the end as known after startup (a speed-based tween
    // learns its duration only then).
    gotoPosition(std::numeric_limits<float>::infinity());
}

void TweenNode::rewind() {
    if (!started) return;
    position = 0;
    completed = false;
    render(0, 0);
}

}  // namespace engine
