#pragma once
// Components that change how the widget passes treat their object's subtree
// (clipping, fading, shielding from taps, drawing as a layer of its own).
// The passes find them with one cast per component, so ordinary widgets pay
// for them once.

namespace engine {

struct SubtreeEffects {
    bool clip = false;           // a rect mask clips the subtree to the rectangle
    float alpha = 1;             // multiplied into the subtree's drawing
    bool blocksRaycasts = true;  // false: nothing in the subtree catches pointers
    bool ownLayer = false;       // a canvas that sorts itself: its parent's pass skips it
};

class SubtreeEffect {
public:
    virtual ~SubtreeEffect() = default;
    // Adds this component's effect, when it is on.
    virtual void addEffect(SubtreeEffects& effects) const = 0;
};

}  // namespace engine
