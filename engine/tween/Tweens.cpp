/*
 * Builds the nodes behind to(), punch() and sequence(), gives them to the TweenManager, which owns
 * them from then on, and returns handles. Keeping the node templates here spares users of the
 * header from including them.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/tween/SequenceNode.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweenNode.h"

namespace engine::tween {
namespace detail {
namespace {

template <class T>
Tween makeTyped(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto node = std::make_unique<ValueTweenNode<T>>(std::move(get), std::move(set), end);
    // Stored as requested because duration is fixed only at startup. If the tween is made
    // speed-based by then, the same number is a speed: 5 over a distance of 10 lasts 2 seconds.
    node->requested = duration;
    return Tween(TweenManager::instance().add(std::move(node)));
}

}  // namespace

Tween makeValue(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return makeTyped(std::move(get), std::move(set), end, duration);
}
Tween makeValue(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    return makeTyped(std::move(get), std::move(set), end, duration);
}
Tween makeValue(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return makeTyped(std::move(get), std::move(set), end, duration);
}
Tween makeValue(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return makeTyped(std::move(get), std::move(set), end, duration);
}
Tween makeValue(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return makeTyped(std::move(get), std::move(set), end, duration);
}

Tween makePunch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration, int vibrato,
                float elasticity) {
    auto node = std::make_unique<PunchNode>(std::move(get), std::move(set), punch, vibrato, elasticity);
    // Always seconds: a punch takes its duration from this even when speed-based.
    node->requested = duration;
    return Tween(TweenManager::instance().add(std::move(node)));
}

}  // namespace detail

// Registered while still empty, so it needs no separate start call.
Sequence sequence() { return Sequence(TweenManager::instance().add(std::make_unique<SequenceNode>())); }

}  // namespace engine::tween
