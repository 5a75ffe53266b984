#pragma once
// A timeline of tweens and callbacks played as one tween. Items are placed
// when they are added; they run in start-time order (insertion order on
// ties), backwards on the way back of a yo-yo. Callbacks fire whenever the
// play head crosses their time.

#include <functional>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

class SequenceNode : public TweenNode {
public:
    SequenceNode() { ease = Ease::Linear; }

    bool isSequence() const override { return true; }

    // Places a tween at `at` (its own delay moves it later) and returns its span.
    void addTween(float at, TweenNode& tween);
    void addCallback(float at, std::function<void()> callback);
    void addInterval(float length);

    float length() const { return requested; }
    float lastInsertTime() const { return lastInsert_; }
    // Is `node` this sequence or one of the sequences it holds?
    bool holdsOrIs(const TweenNode* node) const;
    template <class Fn>
    void forEachTween(Fn fn) const {
        for (const Item& item : items_) {
            if (item.tween) fn(*item.tween);
        }
    }

    void rewind() override;

protected:
    void startup() override;
    void render(float from, float to) override;

private:
    struct Item {
        float start = 0;
        float span = 0;
        TweenNode* tween = nullptr;  // owned by the manager, freed with this sequence
        std::function<void()> callback;
    };

    float timeline(LoopPoint p) const { return forwardLoop(p.index) ? p.local : duration - p.local; }
    float loopStart(int index) const { return forwardLoop(index) ? 0 : duration; }
    float loopEnd(int index) const { return forwardLoop(index) ? duration : 0; }
    void beginLoop();
    void rewindItems();
    void renderZeroLength();
    // Moves the play head from a to b within one loop.
    void runSegment(float a, float b);
    void runForward(float a, float b, bool includeStart);
    void runBackward(float a, float b);

    std::vector<Item> items_;
    float lastInsert_ = 0;
    bool startPending_ = false;  // the next segment also fires what sits at its start
    int zeroLengthPasses_ = 0;
};

}  // namespace engine
