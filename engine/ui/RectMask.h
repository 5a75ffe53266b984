#pragma once
// Clips the widgets below it (drawing and pointer hits) to its rectangle,
// as a scroll view's viewport does. The clip is the rectangle's screen
// bounds, so it stays exact for unrotated masks.

#include "engine/scene/Behaviour.h"
#include "engine/ui/SubtreeEffect.h"

namespace engine {

class RectMask : public Behaviour, public SubtreeEffect {
public:
    RectMask() = default;
    Component* cloneInto(SceneObject& copy) const override { return cloneAs(*this, copy); }
    void addEffect(SubtreeEffects& effects) const override {
        if (enabled()) effects.clip = true;
    }
};

}  // namespace engine
