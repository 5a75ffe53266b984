#pragma once
// Runs every tween and sequence, once per frame in the frame loop's tween
// stage. Top-level tweens update in creation order; a tween created during the
// pass (in a callback) first moves in the next pass, so even a zero-length
// tween never completes inside the call that made it.
//
// A tween with a target dies quietly (no callbacks) once the target is
// destroyed; a sequence's items with a destroyed target are skipped while the
// rest plays on. Handles stay safe after a tween ends: they test inactive and
// their calls do nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class TweenNode;
class TweenHandle;

class TweenManager {
public:
    static TweenManager& instance();

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Each tween moves by the delta of its own clock.
    void update(float scaledDelta, float unscaledDelta);

    // Kill one tween (a sequence with all it holds). With complete, it first
    // jumps to its end and runs onComplete. A tween inside a sequence is
    // controlled by its sequence and is not killed alone.
    bool kill(const TweenHandle& tween, bool complete = false);
    // Kill every top-level tween or sequence whose target is `target`. A tween
    // inside a sequence goes with its sequence: give the sequence the target.
    int killTarget(const Object& target, bool complete = false);
    // Kill every tween there is (those a completion callback creates survive).
    int killAll(bool complete = false);

    // Top-level tweens and sequences still alive.
    int activeCount() const;

    // For the handles and factories.
    TweenHandle add(std::unique_ptr<TweenNode> node);
    TweenNode* find(std::uint32_t slot, std::uint32_t generation) const;
    // Takes the tween off the top-level list (it now belongs to a sequence).
    void nest(TweenNode& node);

private:
    struct Slot {
        std::unique_ptr<TweenNode> node;
        std::uint32_t generation = 1;
    };
    // Holds a pass, a kill or a kill-all; freeing waits until the outermost one ends.
    struct Busy {
        explicit Busy(TweenManager& m) : manager(m) { ++manager.busyDepth_; }
        ~Busy();
        TweenManager& manager;
    };

    std::uint32_t slotOf(const TweenNode& node) const;
    void markKilled(TweenNode& node);
    void finish(TweenNode& node, bool complete);
    template <class Match>
    int killMatching(bool complete, Match match);
    void collect();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> order_;  // top-level tweens by creation
    std::vector<std::uint32_t> dead_;   // killed, freed at the end of the outermost call
    int busyDepth_ = 0;
    bool orderDirty_ = false;  // some tween moved into a sequence
};

}  // namespace engine
