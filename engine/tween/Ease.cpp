/*
 * Computes eased progress, either from built-in formulas (applyEase) or from a custom curve
 * (EaseCurve). A curve is built once from keys or from a function, and evaluate prefers the
 * function; with neither it returns t unchanged. Keys must stay sorted by time, because evaluate
 * finds the surrounding pair by binary search.
 */
#include "engine/tween/Ease.h"

#include <algorithm>

#include "engine/base/Math.h"

namespace engine {
namespace {

// The usual overshoot of the back eases (about 10 %).
constexpr float kBackOvershoot = 1.70158f;

float hermite(const EaseKey& a, const EaseKey& b, float t) {
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (t - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs 0..1 across the span, so they are scaled
    // by span.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace

EaseCurve EaseCurve::fromKeys(std::vector<EaseKey> keys) {
    EaseCurve curve;
    std::stable_sort(keys.begin(), keys.end(), [](const EaseKey& a, const EaseKey& b) { return a.time < b.time; });
    curve.keys_ = std::move(keys);
    return curve;
}

EaseCurve EaseCurve::fromFunction(std::function<float(float)> fn) {
    EaseCurve curve;
    curve.fn_ = std::move(fn);
    return curve;
}

float EaseCurve::evaluate(float t) const {
    if (fn_) return fn_(t);
    if (keys_.empty()) return t;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The two checks above leave t strictly between the first and last key, so next is neither
    // begin nor end and next - 1 is valid.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float time, const EaseKey& key) { return time < key.time; });
    return hermite(*(next - 1), *next, t);
}

float applyEase(Ease ease, float t) {
    t = clamp01(t);
    const float u = t - 1;  // runs -1..0, for the "out" forms
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1 - u * u;
        case Ease::OutCubic: return 1 + u * u * u;
        case Ease::OutQuart: return 1 - u * u * u * u;
        // Passes 1 before settling: at t = 0.5, u is -0.5 and the result is about 1.088. InBack
        // mirrors it, giving about -0.088 there.
        case Ease::OutBack: return 1 + u * u * ((kBackOvershoot + 1) * u + kBackOvershoot);
        case Ease::InBack: return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case Ease::Custom: return t;
    }
    return t;
}

}  // namespace engine
