#include "engine/tween/SequenceNode.h"

#include <algorithm>

namespace engine {
namespace {

// A step that crosses more whole loops than this (a tiny loop, a long frame)
// plays only the last ones; callbacks in the skipped loops do not fire.
constexpr int kMaxLoopPassesPerStep = 8;

}  // namespace

void SequenceNode::addTween(float at, TweenNode& tween) {
    Item item;
    item.start = at + tween.delay;
    item.span = tween.fullDuration();
    item.tween = &tween;
    tween.delay = 0;
    tween.parent = this;
    requested = std::max(requested, item.start + item.span);
    lastInsert_ = at;
    items_.push_back(std::move(item));
}

void SequenceNode::addCallback(float at, std::function<void()> callback) {
    Item item;
    item.start = at;
    item.callback = std::move(callback);
    requested = std::max(requested, at);
    lastInsert_ = at;
    items_.push_back(std::move(item));
}

void SequenceNode::addInterval(float length) {
    lastInsert_ = requested;
    requested += std::max(length, 0.0f);
}

bool SequenceNode::holdsOrIs(const TweenNode* node) const {
    if (node == this) return true;
    return std::any_of(items_.begin(), items_.end(), [node](const Item& item) {
        return item.tween && item.tween->isSequence() && static_cast<const SequenceNode*>(item.tween)->holdsOrIs(node);
    });
}

void SequenceNode::startup() {
    duration = requested;
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
    startPending_ = true;
}

void SequenceNode::rewind() {
    if (!started) return;
    position = 0;
    completed = false;
    rewindItems();
    startPending_ = true;
}

void SequenceNode::rewindItems() {
    // Latest first, so the earliest item's start value is what stays.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween) it->tween->rewind();
    }
}

void SequenceNode::beginLoop() {
    if (loopType != LoopType::Restart) return;
    rewindItems();
    startPending_ = true;
}

void SequenceNode::render(float from, float to) {
    if (duration <= 0) {
        renderZeroLength();
        return;
    }
    const LoopPoint a = locate(from);
    const LoopPoint b = locate(to);
    if (a.index == b.index) {
        runSegment(timeline(a), timeline(b));
        return;
    }
    if (b.index < a.index) {
        // Played backwards across loops (a looping sequence inside a yo-yo):
        // start over and play up to the new place.
        rewind();
        position = to;
        render(0, to);
        return;
    }
    runSegment(timeline(a), loopEnd(a.index));
    for (int k = a.index + 1; k <= b.index && !killed; ++k) {
        const int skip = b.index - k - kMaxLoopPassesPerStep;
        if (skip > 0) k += skip + skip % 2;  // an even jump keeps the yo-yo direction
        beginLoop();
        runSegment(loopStart(k), k == b.index ? timeline(b) : loopEnd(k));
    }
}

void SequenceNode::renderZeroLength() {
    const int passes = endless() ? 1 : std::min(std::max(loops, 1), kMaxLoopPassesPerStep);
    for (int i = 0; i < passes && !killed; ++i) {
        if (zeroLengthPasses_++ > 0) beginLoop();
        runSegment(0, 0);
    }
}

void SequenceNode::runSegment(float a, float b) {
    const bool includeStart = startPending_;
    startPending_ = false;
    if (b >= a) {
        runForward(a, b, includeStart);
    } else {
        runBackward(a, b);
    }
}

void SequenceNode::runForward(float a, float b, bool includeStart) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (item.start > b) break;
        if (item.callback) {
            if (item.start > a || (includeStart && item.start == a)) item.callback();
        } else {
            const float local = std::min(b - item.start, item.span);
            if (!item.tween->completed || local < item.span) item.tween->gotoPosition(local);
        }
        if (killed) return;
    }
}

void SequenceNode::runBackward(float a, float b) {
    for (std::size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (item.start > a) continue;
        if (item.callback) {
            if (item.start < a && item.start >= b) item.callback();
        } else {
            // Items the segment does not reach keep their state (an earlier
            // item must not paint over a later one on the way back).
            const float local = std::clamp(b - item.start, 0.0f, item.span);
            if (local != item.tween->position) item.tween->gotoPosition(local);
        }
        if (killed) return;
    }
}

}  // namespace engine
