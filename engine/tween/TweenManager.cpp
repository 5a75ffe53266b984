/*
 * Owns the tween nodes in reusable slots, advances the top-level ones each update and frees them
 * once they are finished. Handles name a slot plus a generation, and find rejects a pair that no
 * longer matches. Killing happens in two steps: markKilled invalidates the handles at once and
 * queues the slot, and collect frees the node when the outermost Busy guard ends. Node pointers
 * therefore stay valid while callbacks kill or create tweens in the middle of a pass.
 */
#include "engine/tween/TweenManager.h"

#include "engine/base/Log.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

// Room for the tweens of a busy screen, so a running game rarely grows the tables.
constexpr std::size_t kReservedTweens = 512;

}  // namespace

TweenManager& TweenManager::instance() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() {
    slots_.reserve(kReservedTweens);
    freeSlots_.reserve(kReservedTweens);
    order_.reserve(kReservedTweens);
    dead_.reserve(kReservedTweens);
}

TweenManager::~TweenManager() = default;

TweenManager::Busy::~Busy() {
    // Guards nest when a callback in update kills a tween; just the last one to end may free
    // nodes, as outer loops still use them.
    if (--manager.busyDepth_ == 0) manager.collect();
}

TweenHandle TweenManager::add(std::unique_ptr<TweenNode> node) {
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    node->slot = slot;
    slots_[slot].node = std::move(node);
    order_.push_back(slot);
    // A reused slot keeps the generation raised by the kill: if handle (3, 5) was killed, the next
    // tween in slot 3 gets (3, 6) and the old handle finds nothing.
    return TweenHandle(slot, slots_[slot].generation);
}

TweenNode* TweenManager::find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= slots_.size() || slots_[slot].generation != generation) return nullptr;
    TweenNode* node = slots_[slot].node.get();
    return node && !node->killed ? node : nullptr;
}

void TweenManager::nest(TweenNode& node) {
    (void)node;  // the node's parent link already keeps it out of the pass
    // Makes collect tidy order_ even when no tween is dead.
    orderDirty_ = true;
    if (busyDepth_ == 0) collect();
}

void TweenManager::update(float scaledDelta, float unscaledDelta) {
    Busy busy(*this);
    const std::size_t count = order_.size();  // tweens made during the pass wait for the next one
    // Indexing is needed because a callback may add tweens and reallocate order_; entries are not
    // removed while the guard is held.
    for (std::size_t i = 0; i < count; ++i) {
        TweenNode* node = slots_[order_[i]].node.get();
        if (node->killed || node->parent) continue;
        if (!node->targetGone()) node->advance(node->unscaled ? unscaledDelta : scaledDelta);
        // The target is tested again because a callback during advance may have destroyed it.
        if (!node->killed && (node->completed || node->targetGone())) markKilled(*node);
    }
}

void TweenManager::markKilled(TweenNode& node) {
    // Queuing a slot twice would put it on the free list twice and let two tweens share it.
    if (node.killed) return;
    node.killed = true;
    ++slots_[node.slot].generation;
    dead_.push_back(node.slot);
    if (node.isSequence()) {
        static_cast<SequenceNode&>(node).forEachTween([this](TweenNode& child) { markKilled(child); });
    }
}

void TweenManager::finish(TweenNode& node, bool complete) {
    // Completing comes first, so the tween's handle still resolves while forceComplete runs.
    if (complete) node.forceComplete();
    markKilled(node);
}

bool TweenManager::kill(const TweenHandle& tween, bool complete) {
    TweenNode* node = find(tween.slot(), tween.generation());
    if (!node) return false;
    if (node->parent) {
        Log::warning("tween: a tween inside a sequence is killed with its sequence, not alone");
        return false;
    }
    Busy busy(*this);
    finish(*node, complete);
    return true;
}

template <class Match>
int TweenManager::killMatching(bool complete, Match match) {
    Busy busy(*this);
    int killed = 0;
    // Tweens created while others are being completed lie past this count and survive the kill. A
    // sequence counts as one, and its children are not matched separately.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenNode* node = slots_[order_[i]].node.get();
        if (node->killed || node->parent || !match(*node)) continue;
        finish(*node, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::killTarget(const Object& target, bool complete) {
    return killMatching(complete, [&target](const TweenNode& node) {
        // Comparing the generation too keeps a new object in a reused slot from matching tweens of
        // the old one.
        return node.hasTarget && node.target.slot() == target.refSlot() &&
               node.target.generation() == target.refGeneration();
    });
}

int TweenManager::killAll(bool complete) {
    return killMatching(complete, [](const TweenNode&) { return true; });
}

int TweenManager::activeCount() const {
    int count = 0;
    for (const std::uint32_t slot : order_) {
        const TweenNode& node = *slots_[slot].node;
        if (!node.killed && !node.parent) ++count;
    }
    return count;
}

void TweenManager::collect() {
    ++busyDepth_;  // a destructor that kills a tween must not start another collect
    while (!dead_.empty() || orderDirty_) {
        // This must come before the freeing below, since it reads the node behind each entry.
        std::erase_if(order_, [this](std::uint32_t slot) {
            const TweenNode& node = *slots_[slot].node;
            return node.killed || node.parent;
        });
        orderDirty_ = false;
        // Freeing runs destructors of captured state; what they kill joins the next round.
        const std::size_t count = dead_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t slot = dead_[i];
            // The node leaves its slot before being destroyed, so a destructor that adds a tween
            // can already take that slot.
            std::unique_ptr<TweenNode> node = std::move(slots_[slot].node);
            freeSlots_.push_back(slot);
            node.reset();
        }
        dead_.erase(dead_.begin(), dead_.begin() + static_cast<std::ptrdiff_t>(count));
    }
    --busyDepth_;
}

}  // namespace engine
