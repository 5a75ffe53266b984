#pragma once
// Stand-in for a particle system: plays for a duration (or loops), can be
// stopped and cleared, destroys its object when done if asked, and draws a
// burst of fading dots. Playing or stopping an effect does the same to the
// effects below it, as the screens expect of "the effect under the star".

#include "engine/gfx/Animated.h"
#include "engine/gfx/WorldDrawables.h"

namespace engine {

class ParticleEffect : public WorldDrawable, public Animated {
public:
    ParticleEffect() = default;

    void play();
    // Stops emitting; particles already out fade on unless cleared.
    void stop(bool clear = false);
    void clear();
    bool isPlaying() const { return playing_; }
    // Playing, or particles still visible.
    bool isAlive() const { return playing_ || fadeLeft_ > 0; }

    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds > 0 ? seconds : duration_; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Starts at the first animation pass after it is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool useUnscaledTime() const { return unscaledTime_; }
    void setUseUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
    // Destroy the object once the effect has ended by itself or been stopped.
    bool autoDestroy() const { return autoDestroy_; }
    void setAutoDestroy(bool destroy) { autoDestroy_ = destroy; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    int particleCount() const { return count_; }
    void setParticleCount(int count) { count_ = count > 0 ? count : 0; }
    // Local units (world units; on a canvas, hundredths of them).
    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; }

    float time() const { return time_; }
    void advance(float seconds);
    void draw(const DrawContext& context) const override;
    void advanceAnimation(float scaledDelta, float unscaledDelta) override;

    static constexpr float kFadeSeconds = 0.3f;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void finish();

    float duration_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool unscaledTime_ = false;
    bool autoDestroy_ = false;
    Color color_{1, 0.9f, 0.4f, 1};
    int count_ = 12;
    float radius_ = 0.5f;

    bool playing_ = false;
    bool startedOnce_ = false;
    bool playPending_ = false;
    float time_ = 0;
    float fadeLeft_ = 0;
};

}  // namespace engine
