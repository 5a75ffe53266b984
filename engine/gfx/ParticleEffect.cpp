/*
 * Runs a timer through playing, fading and ended, and draws the dots purely from that timer. Each
 * animation pass first resolves a pending automatic start, then advances the time; draw() keeps no
 * state per dot. play(), stop() and clear() reach the whole subtree, while the timer of each
 * effect runs on its own.
 */
#include "engine/gfx/ParticleEffect.h"

#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr float kDotSize = 0.08f;
constexpr float kScreenUnitsPerWorldUnit = 100;

// A fixed spread per dot index: no draw from the game's random stream, so an
// effect never changes a fight's dice.
float spread(int index, int salt) {
    // Unsigned arithmetic wraps, so an index and salt give the same value in 0 to 0.999 on every
    // run. Index 0 with salt 1 hashes to 40503 and yields 0.503.
    const std::uint32_t h =
        static_cast<std::uint32_t>(index) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
    return static_cast<float>(h % 1000u) / 1000.0f;
}

template <class Fn>
void forEachEffectBelow(SceneObject& root, Fn fn) {
    for (ParticleEffect* effect : root.getComponentsInChildren<ParticleEffect>(true)) fn(*effect);
}

}  // namespace

void ParticleEffect::play() {
    forEachEffectBelow(sceneObject(), [](ParticleEffect& e) {
        // An explicit start cancels the pending automatic one; stop() does the same, so a stopped
        // effect does not start itself at the next pass.
        e.playPending_ = false;
        e.playing_ = true;
        e.startedOnce_ = true;
        e.time_ = 0;
        e.fadeLeft_ = 0;
    });
}

void ParticleEffect::stop(bool clearParticles) {
    forEachEffectBelow(sceneObject(), [clearParticles](ParticleEffect& e) {
        e.playPending_ = false;
        // An effect that is already fading keeps its remaining fade and is not finished a second
        // time, unless the particles are to be cleared.
        if (!e.playing_ && !clearParticles) return;
        e.playing_ = false;
        e.fadeLeft_ = clearParticles ? 0 : kFadeSeconds;
        if (e.fadeLeft_ <= 0) e.finish();
    });
}

void ParticleEffect::clear() {
    forEachEffectBelow(sceneObject(), [](ParticleEffect& e) { e.fadeLeft_ = 0; });
}

void ParticleEffect::finish() {
    // An effect that was stopped before it ever started keeps its object.
    if (autoDestroy_ && startedOnce_) destroy(sceneObject());
}

void ParticleEffect::onEnable() {
    WorldDrawable::onEnable();
    registerAnimated();
    // Started at the next animation pass, so a builder can still turn it off.
    playPending_ = playOnAwake_ && !playing_;
}

void ParticleEffect::advance(float seconds) {
    if (seconds <= 0) return;
    if (playing_) {
        time_ += seconds;
        if (time_ >= duration_) {
            if (loop_) {
                // The overshoot is kept so loops do not drift: with a duration of 1, a time of 2.3
                // becomes 0.3.
                time_ = std::fmod(time_, duration_);
            } else {
                playing_ = false;
                fadeLeft_ = kFadeSeconds;
            }
        }
        return;
    }
    if (fadeLeft_ > 0) {
        fadeLeft_ -= seconds;
        if (fadeLeft_ <= 0) {
            fadeLeft_ = 0;
            finish();
        }
    }
}

void ParticleEffect::advanceAnimation(float scaledDelta, float unscaledDelta) {
    if (playPending_) {
        playPending_ = false;
        if (playOnAwake_ && !playing_) {
            playing_ = true;
            startedOnce_ = true;
            time_ = 0;
            // The starting pass adds no time, so the effect is first drawn at time 0.
            return;
        }
    }
    advance(unscaledTime_ ? unscaledDelta : scaledDelta);
}

void ParticleEffect::onDisable() {
    WorldDrawable::onDisable();
    unregisterAnimated();
}

void ParticleEffect::draw(const DrawContext& context) const {
    if (!isAlive() || count_ == 0) return;
    const float unit = onScreenLayer() ? kScreenUnitsPerWorldUnit : 1;
    const float progress = duration_ > 0 ? std::fmod(time_, duration_) / duration_ : 1;
    const float fade = playing_ ? 1 : fadeLeft_ / kFadeSeconds;
    for (int i = 0; i < count_; ++i) {
        // Each dot gets its own slice of the circle and a fixed offset inside it. Dot 0 of 12 sits
        // at 0.503 / 12 of a turn, about 15 degrees.
        const float angle = (static_cast<float>(i) + spread(i, 1)) / static_cast<float>(count_) * 2 * kPi;
        // Another salt staggers the dots, so they are at different distances at any moment. A dot
        // moves from the centre (0) to the radius (1), shrinking to half size and losing its
        // alpha, then starts again at the centre.
        const float phase = std::fmod(progress + spread(i, 2), 1.0f);
        const float distance = radius_ * unit * phase;
        const float size = kDotSize * unit * (1 - 0.5f * phase);
        const Vec2 at{std::cos(angle) * distance, std::sin(angle) * distance};
        Color c = color_;
        c.a *= (1 - phase) * fade * context.alpha;
        Vec2 corners[4];
        context.rectCorners({at.x - size / 2, at.y - size / 2, size, size}, corners);
        context.list.addQuad(nullptr, corners, {}, c);
    }
}

}  // namespace engine
