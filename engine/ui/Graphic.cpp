/*
 * Looks up the widget's rectangle once at construction and multiplies colour, tint and alphas into
 * the colour that widgets draw with.
 */
#include "engine/ui/Graphic.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::Graphic() : rect_(dynamic_cast<RectTransform*>(&transform())) {
    if (!rect_) Log::error("widget without a rect transform: " + sceneObject().name());
}

// The copy looks up the rectangle through its own transform; taking over other's pointer would tie
// it to the original's rectangle.
Graphic::Graphic(const Graphic& other)
    : Behaviour(other),
      Drawable(other),
      rect_(dynamic_cast<RectTransform*>(&transform())),
      material_(other.material_),
      color_(other.color_),
      tint_(other.tint_),
      crossFadeAlpha_(other.crossFadeAlpha_),
      raycastTarget_(other.raycastTarget_) {}

Color Graphic::drawColor(float contextAlpha) const {
    const Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
                  color_.a * tint_.a * crossFadeAlpha_ * contextAlpha};
    return material_ ? material_->shade(c) : c;
}

bool Graphic::raycastValid(Vec2) const {
    return true;
}

}  // namespace engine
