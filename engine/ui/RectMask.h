#pragma once
// Clips the widgets below it (drawing and pointer hits) to its rectangle,
// as a scroll view's viewport does. The clip is the rectangle's screen
// bounds, so it stays exact for unrotated masks.

#include "engine/scene/Behaviour.h"

namespace engine {

class RectMask : public Behaviour {
public:
    RectMask() = default;
    Component* cloneInto(SceneObject& copy) const override { return cloneAs(*this, copy); }
};

}  // namespace engine
