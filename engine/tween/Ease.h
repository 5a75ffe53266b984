#pragma once
// Easing: maps a tween's progress t in 0..1 to how far along the value is.
// OutQuad is the library default.

#include <functional>
#include <vector>

namespace engine {

enum class Ease { Linear, OutQuad, OutCubic, OutQuart, OutBack, InBack, Custom };

// One key of a custom curve: the value at a time, and the slopes leaving the
// key to the left (in) and to the right (out), as a scene's curve editor keeps them.
struct EaseKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A custom easing, either from keys (cubic Hermite between neighbours,
// constant outside the first and last key) or from a function.
class EaseCurve {
public:
    EaseCurve() = default;
    static EaseCurve fromKeys(std::vector<EaseKey> keys);
    static EaseCurve fromFunction(std::function<float(float)> fn);

    float evaluate(float t) const;
    bool empty() const { return keys_.empty() && !fn_; }

private:
    std::vector<EaseKey> keys_;  // sorted by time
    std::function<float(float)> fn_;
};

// The eased progress of t (clamped to 0..1) for the built-in eases; Custom
// without a curve behaves as Linear.
float applyEase(Ease ease, float t);

}  // namespace engine
