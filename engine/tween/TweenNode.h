#pragma once
// The running state of one tween or sequence. Owned by the TweenManager;
// game code reaches it only through Tween and Sequence handles.

#include <cstdint>
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class SequenceNode;

class TweenNode {
public:
    virtual ~TweenNode() = default;

    // Settings, written through the handles.
    float requested = 0;  // the duration as given; a speed in units per second when speedBased
    float delay = 0;
    int loops = 1;        // below 0: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool speedBased = false;
    Ease ease = Ease::OutQuad;
    EaseCurve curve;
    Ref<Object> target;
    bool hasTarget = false;
    std::function<void()> onStart, onUpdate, onComplete;

    // State kept by the manager and the owning sequence.
    std::uint32_t slot = 0;
    SequenceNode* parent = nullptr;
    bool killed = false;
    bool started = false;
    bool completed = false;
    float duration = 0;  // one loop, fixed when the tween starts
    float delayElapsed = 0;
    float position = 0;  // time into the loops, delay excluded

    virtual bool isSequence() const { return false; }
    bool endless() const { return loops < 0; }
    bool targetGone() const { return hasTarget && !target; }
    // Length of all loops (+inf when endless), by the duration known so far.
    float fullDuration() const;
    float easeValue(float t) const;

    // A top-level tween moves on by dt of its clock, waiting out its delay first.
    void advance(float dt);
    // Moves to pos (delay excluded): starts the tween when needed, renders,
    // then runs onUpdate and, at the end, onComplete. A callback may kill the
    // tween (or its sequence); every step after a callback checks for that.
    void gotoPosition(float pos);
    // Jumps to the end (of the loop under way when endless) and runs onComplete.
    void forceComplete();
    // Back to the start state without callbacks, for a restarting sequence.
    virtual void rewind();

protected:
    struct LoopPoint {
        int index;
        float local;  // 0..duration
    };
    LoopPoint locate(float pos) const;
    bool forwardLoop(int index) const { return loopType == LoopType::Restart || index % 2 == 0; }
    // Progress 0..1 through the loop at pos, reversed on the way back of a yo-yo.
    float progressAt(float pos) const;

    // Captures start values and fixes the duration.
    virtual void startup() { duration = requested; }
    virtual void render(float from, float to) = 0;
};

}  // namespace engine
