#pragma once
// Things that move on by themselves each frame (skeletal clips, effects) and
// call back when they end. The frame loop's animation-events stage advances
// them all, after the tweens and before the simulation.

namespace engine {

class Animated {
public:
    virtual ~Animated();
    // Moves on by this frame's scaled or unscaled time, as the thing runs.
    virtual void advanceAnimation(float scaledDelta, float unscaledDelta) = 0;

    // Every registered thing, in registration order. Things registered during
    // the pass start next frame; things removed during it are skipped.
    static void advanceAll(float scaledDelta, float unscaledDelta);
    static int registeredCount();

protected:
    void registerAnimated();
    void unregisterAnimated();

private:
    bool registered_ = false;
};

}  // namespace engine
