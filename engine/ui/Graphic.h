#pragma once
// Base of every drawn widget: a colour, whether it catches pointers
// (raycast target) and the rectangle of its RectTransform. Drawn in
// hierarchy order by the canvas; the topmost raycast target under a pointer
// gets it, so a panel with a raycast-target background blocks what is below.

#include <memory>

#include "engine/base/Math.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/Material.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour, public Drawable {
public:
    Color color() const { return color_; }
    virtual void setColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

    // nullptr when the object was made without a RectTransform (logged).
    RectTransform* rectTransform() const { return rect_; }

    // A press state colour multiplied in by buttons (not part of color()).
    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }
    // An extra alpha, for a toggle's check mark.
    float crossFadeAlpha() const { return crossFadeAlpha_; }
    void setCrossFadeAlpha(float alpha) { crossFadeAlpha_ = clamp01(alpha); }

    // Shared with whoever else draws with it; nullptr: the plain look. A
    // copy of the widget shares its original's material.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Final colour to draw with (the material's shading included).
    Color drawColor(float contextAlpha) const;

    // Whether a pointer at this local point hits; the rectangle test is done
    // before. Custom graphics narrow it (a hole lets touches through).
    virtual bool raycastValid(Vec2 localPoint) const;

protected:
    Graphic();
    Graphic(const Graphic& other);

private:
    RectTransform* rect_ = nullptr;
    std::shared_ptr<Material> material_;
    Color color_ = Color::white();
    Color tint_ = Color::white();
    float crossFadeAlpha_ = 1;
    bool raycastTarget_ = true;
};

}  // namespace engine
