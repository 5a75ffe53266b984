#pragma once
// Fades and shields a whole subtree of widgets: its alpha multiplies into the
// drawing of everything below it (groups nest by multiplying), and with
// blocksRaycasts off nothing below it catches pointers, so taps fall through
// to what lies underneath. A disabled group has no effect.

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/SubtreeEffect.h"

namespace engine {

class CanvasGroup : public Behaviour, public SubtreeEffect {
public:
    CanvasGroup() = default;
    Component* cloneInto(SceneObject& copy) const override { return cloneAs(*this, copy); }

    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void setAlpha(float alpha) { alpha_ = clamp01(alpha); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    void addEffect(SubtreeEffects& effects) const override {
        if (!enabled()) return;
        effects.alpha *= alpha_;
        effects.blocksRaycasts = effects.blocksRaycasts && blocksRaycasts_;
    }

private:
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
