/*
 * Turns calls on handles into changes to the nodes that TweenManager owns. The node is looked up
 * again by slot and generation on each call, so a handle whose tween has ended gets null and the
 * call changes nothing. Sequences are built through openSequence, which refuses one that has
 * started, and place, which checks the child, puts it on the timeline and has the manager drop it
 * from its own pass. Call order matters, since append and join take their position from what was
 * added before.
 */
#include "engine/tween/Tween.h"

#include "engine/base/Log.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweenNode.h"

namespace engine {

TweenNode* TweenHandle::node() const { return TweenManager::instance().find(slot_, generation_); }

bool TweenHandle::isPlaying() const {
    const TweenNode* n = node();
    if (!n) return false;
    // Joining a sequence moves the delay into the item's start time and zeroes it, so the delay
    // test below would hold from the beginning for a nested tween.
    if (n->parent) return n->started && !n->completed;
    return n->delayElapsed >= n->delay;
}

void TweenHandle::kill(bool complete) const { TweenManager::instance().kill(*this, complete); }

Tween& Tween::setEase(Ease ease) {
    if (TweenNode* n = node()) n->ease = ease;
    return *this;
}

Tween& Tween::setEase(EaseCurve curve) {
    if (TweenNode* n = node()) {
        n->ease = Ease::Custom;
        n->curve = std::move(curve);
    }
    return *this;
}

Tween& Tween::setSpeedBased(bool speedBased) {
    if (TweenNode* n = node(); n && !n->started) {
        if (n->parent) {
            Log::warning("tween: speed-based does not apply inside a sequence");
        } else {
            n->speedBased = speedBased;
        }
    }
    return *this;
}

template <TweenValue T>
bool Tween::changeEndValue(T end, float newDuration, bool snapStart) {
    TweenNode* n = node();
    if (!n) return false;
    // The cast succeeds just for the tween's own value type, so an int end on a float tween is
    // refused, not converted.
    auto* value = dynamic_cast<ValueTweenNode<T>*>(n);
    if (!value) {
        Log::error("tween: changeEndValue with a value of another type than the tween's");
        return false;
    }
    if (n->parent) {
        Log::error("tween: changeEndValue on a tween inside a sequence");
        return false;
    }
    value->changeEnd(end, newDuration, snapStart);
    return true;
}

// The template body lives in this source file, so each type allowed by TweenValue needs an
// instantiation here for callers elsewhere to link.
template bool Tween::changeEndValue<float>(float, float, bool);
template bool Tween::changeEndValue<int>(int, float, bool);
template bool Tween::changeEndValue<Vec2>(Vec2, float, bool);
template bool Tween::changeEndValue<Vec3>(Vec3, float, bool);
template bool Tween::changeEndValue<Color>(Color, float, bool);

namespace {

// A Sequence can be constructed from any handle, so the kind is checked before the cast.
SequenceNode* asSequence(TweenNode* n) { return n && n->isSequence() ? static_cast<SequenceNode*>(n) : nullptr; }

SequenceNode* openSequence(TweenNode* n) {
    SequenceNode* seq = asSequence(n);
    if (!seq) return nullptr;
    if (seq->started) {
        Log::error("tween: a sequence cannot change once it plays");
        return nullptr;
    }
    return seq;
}

}  // namespace

void Sequence::place(float at, const TweenHandle& tween) {
    SequenceNode* seq = openSequence(node());
    if (!seq) return;
    TweenNode* child = TweenManager::instance().find(tween.slot(), tween.generation());
    if (!child) {
        Log::error("tween: cannot add a tween that has ended to a sequence");
        return;
    }
    if (child->started || child->parent) {
        Log::error("tween: a tween joins a sequence only once and before it starts");
        return;
    }
    // Nesting a sequence that is, or at some depth contains, this one would close a loop of
    // parents, and walks over the children would not end.
    if (child->isSequence() && static_cast<SequenceNode*>(child)->holdsOrIs(seq)) {
        Log::error("tween: a sequence cannot hold itself");
        return;
    }
    // Loops and speed must be settled before addTween, which reads the child's full duration once
    // to fix its span and the sequence's length.
    if (child->endless()) {
        Log::warning("tween: an endless tween inside a sequence plays one loop");
        child->loops = 1;
    }
    if (child->speedBased) {
        Log::warning("tween: speed-based does not apply inside a sequence");
        child->speedBased = false;
    }
    seq->addTween(at, *child);
    TweenManager::instance().nest(*child);
}

Sequence& Sequence::append(const TweenHandle& tween) {
    if (const SequenceNode* seq = asSequence(node())) place(seq->length(), tween);
    return *this;
}

Sequence& Sequence::join(const TweenHandle& tween) {
    // The position is the time passed for the last item, before its own delay. After appending a
    // tween with delay 0.2 at 1.0, a join lands at 1.0, not 1.2.
    if (const SequenceNode* seq = asSequence(node())) place(seq->lastInsertTime(), tween);
    return *this;
}

Sequence& Sequence::insert(float at, const TweenHandle& tween) {
    place(at, tween);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    // The gap counts as the last insert, so a join after it starts where the gap begins, while an
    // append starts where it ends.
    if (SequenceNode* seq = openSequence(node())) seq->addInterval(seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (SequenceNode* seq = openSequence(node())) seq->addCallback(seq->length(), std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
    if (SequenceNode* seq = openSequence(node())) seq->addCallback(at, std::move(fn));
    return *this;
}

float Sequence::length() const {
    const SequenceNode* seq = asSequence(node());
    return seq ? seq->length() : 0;
}

}  // namespace engine
