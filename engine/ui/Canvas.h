#pragma once
// The root of a screen of widgets. Its scaler fits a portrait reference
// resolution (1080 x 1920) to the screen, matching width, height or a blend
// (0: width, 1: height), so one canvas unit is one reference pixel. The
// canvas object sits at the screen centre, scaled, so a widget's world
// position is its screen point in pixels (from the bottom-left, y up).
//
// Canvases draw over the world in ascending sorting order; a canvas below
// another object (not a root) is just part of that screen, unless it
// overrides the sorting: then it is drawn and raycast as a layer of its own at
// its sorting order (the flying copy of a card above its list), and its parent
// canvas skips it. Such a layer keeps the placement and the canvas-group
// alpha of its ancestors; their rect masks do not clip it.

#include <vector>

#include "engine/base/Math.h"
#include "engine/gfx/Drawable.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/SubtreeEffect.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour, public ScreenLayer, public SubtreeEffect {
public:
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    Canvas() = default;

    Component* cloneInto(SceneObject& copy) const override;

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // Only canvases below another object use it; a root canvas always sorts.
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool override) { overrideSorting_ = override; }
    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 reference);
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    static float scaleFactorFor(Vec2 screen, Vec2 reference, float match);
    bool isRootCanvas() const;
    // A root canvas, or a nested one that overrides the sorting.
    bool isLayer() const { return isRootCanvas() || overrideSorting_; }
    RectTransform* rectTransform() const;

    // Lays the canvas over a screen of this size (done every frame for the
    // current screen, and when the canvas wakes).
    void fitToScreen(Vec2 screenSize);

    // Screen point (pixels, y up) to the canvas's own local units, and back.
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 local) const;

    // Enabled root canvases, lowest sorting order first (ties: enable order).
    static std::vector<Canvas*> rootCanvases();
    // Every layer that is shown (root canvases and active nested ones that
    // override the sorting), lowest sorting order first; ties keep the
    // enable order.
    static std::vector<Canvas*> layers();
    static void fitAllToScreen();

    void addEffect(SubtreeEffects& effects) const override {
        if (enabled() && overrideSorting_) effects.ownLayer = true;
    }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Vec2 reference_ = kReferenceResolution;
    float match_ = 0;
    Vec2 screen_{kReferenceResolution};
};

}  // namespace engine
