#pragma once
// Tweens of one value through a getter and a setter: float, int, Vec2, Vec3
// and Color; and the punch, which swings a Vec3 around its start and back.

#include <cmath>
#include <functional>

#include "engine/base/Math.h"
#include "engine/tween/TweenNode.h"

namespace engine {

namespace tweenvalue {

inline float mix(float a, float b, float t) { return a + (b - a) * t; }
inline int mix(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * t));
}
inline Vec2 mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color mix(Color a, Color b, float t) { return Color::lerp(a, b, t); }

inline float distance(float a, float b) { return std::fabs(b - a); }
inline float distance(int a, int b) { return std::fabs(static_cast<float>(b - a)); }
inline float distance(Vec2 a, Vec2 b) { return Vec2::distance(a, b); }
inline float distance(Vec3 a, Vec3 b) { return Vec3::distance(a, b); }
inline float distance(Color a, Color b) {
    const float dr = b.r - a.r, dg = b.g - a.g, db = b.b - a.b, da = b.a - a.a;
    return std::sqrt(dr * dr + dg * dg + db * db + da * da);
}

}  // namespace tweenvalue

template <class T>
class ValueTweenNode : public TweenNode {
public:
    ValueTweenNode(std::function<T()> getter, std::function<void(T)> setter, T end)
        : get_(std::move(getter)), set_(std::move(setter)), to_(end) {}

    // A new end; the run restarts from its beginning (from the current value
    // when snapStart), with a new duration (or speed) when newDuration >= 0.
    void changeEnd(T end, float newDuration, bool snapStart) {
        to_ = end;
        if (newDuration >= 0) requested = newDuration;
        if (!started) return;
        if (snapStart && !targetGone()) from_ = get_();
        fixDuration();
        position = 0;
        completed = false;
    }

protected:
    void startup() override {
        from_ = get_();
        fixDuration();
    }

    void render(float, float to) override {
        if (targetGone()) return;
        set_(tweenvalue::mix(from_, to_, easeValue(progressAt(to))));
    }

private:
    void fixDuration() {
        duration = !speedBased ? requested
                   : requested > 0 ? tweenvalue::distance(from_, to_) / requested
                                   : 0;
    }

    std::function<T()> get_;
    std::function<void(T)> set_;
    T from_{};
    T to_{};
};

// Swings a Vec3 out by `punch` and back, `vibrato` times over the duration,
// each swing smaller than the last, ending exactly at the start value. The
// back swings reach `elasticity` (0..1) of the forward ones.
class PunchNode : public TweenNode {
public:
    PunchNode(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch, int vibrato,
              float elasticity)
        : get_(std::move(getter)),
          set_(std::move(setter)),
          punch_(punch),
          halfSwings_(2 * (vibrato < 1 ? 1 : vibrato)),
          elasticity_(clamp01(elasticity)) {}

    // The offset factor at progress t: +1 at the top of the first swing, 0 at both ends.
    float swing(float t) const {
        if (t <= 0 || t >= 1) return 0;
        const float scaled = t * static_cast<float>(halfSwings_);
        const int half = static_cast<int>(scaled);
        const float amplitude = static_cast<float>(halfSwings_ - half) / static_cast<float>(halfSwings_);
        const float side = half % 2 == 0 ? 1 : -elasticity_;
        return amplitude * side * std::sin(kPi * (scaled - static_cast<float>(half)));
    }

protected:
    void startup() override {
        base_ = get_();
        duration = requested;
    }

    void render(float, float to) override {
        if (targetGone()) return;
        set_(base_ + punch_ * swing(easeValue(progressAt(to))));
    }

private:
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    Vec3 base_{};
    Vec3 punch_;
    int halfSwings_;
    float elasticity_;
};

}  // namespace engine
