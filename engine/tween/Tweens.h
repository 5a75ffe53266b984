#pragma once
// Making tweens: a value through a getter and a setter, a punch, a sequence.
// A new tween starts at its first update (after its delay) and reads its
// start value then.

#include <functional>
#include <type_traits>

#include "engine/tween/Tween.h"

namespace engine::tween {

namespace detail {
Tween makeValue(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween makeValue(std::function<int()> get, std::function<void(int)> set, int end, float duration);
Tween makeValue(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween makeValue(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween makeValue(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
Tween makePunch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration, int vibrato,
                float elasticity);

template <class Get>
using ValueOf = std::decay_t<std::invoke_result_t<Get&>>;
}  // namespace detail

// Tweens the value that get() reads to `end` over `duration` seconds, writing
// it with set(). The value type is get()'s: float, int, Vec2, Vec3 or Color.
template <class Get, class Set>
    requires TweenValue<detail::ValueOf<Get>>
Tween to(Get&& get, Set&& set, std::type_identity_t<detail::ValueOf<Get>> end, float duration) {
    using T = detail::ValueOf<Get>;
    return detail::makeValue(std::function<T()>(std::forward<Get>(get)), std::function<void(T)>(std::forward<Set>(set)),
                             end, duration);
}

// Swings the value out by `amount` and back to where it started.
template <class Get, class Set>
    requires std::same_as<detail::ValueOf<Get>, Vec3>
Tween punch(Get&& get, Set&& set, Vec3 amount, float duration, int vibrato = 10, float elasticity = 1) {
    return detail::makePunch(std::function<Vec3()>(std::forward<Get>(get)),
                             std::function<void(Vec3)>(std::forward<Set>(set)), amount, duration, vibrato,
                             elasticity);
}

Sequence sequence();

}  // namespace engine::tween
