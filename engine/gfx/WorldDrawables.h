#pragma once
// The world pass: every enabled drawable behaviour outside a canvas, drawn
// through the main camera, ordered by sorting order, then farther (larger z)
// first, then in the order they were enabled.

#include <vector>

#include "engine/gfx/Affine2D.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/OrthographicCamera.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Transform;

// Local units of a transform to world units, from the local values up the
// hierarchy (z rotation only, as the transforms place things). The depth
// (the sum of the local z values) goes to worldZ when given.
Affine2D worldAffine(const Transform& transform, float* worldZ = nullptr);

// World units to target pixels (y down) for this camera and target size.
Affine2D worldToTarget(const OrthographicCamera& camera, int targetWidth, int targetHeight);

// A behaviour drawn in the world pass while it is active and enabled.
class WorldDrawable : public Behaviour, public Drawable {
public:
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // Under a canvas the canvas draws it instead.
    bool onScreenLayer() const { return onScreenLayer_; }

    // Adds every world drawable to the list, in order.
    static void drawAll(const OrthographicCamera& camera, DrawList& list, TextCache& text, int targetWidth,
                        int targetHeight);
    static int enabledCount();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    static void closeHoles();

    int sortingOrder_ = 0;
    bool onScreenLayer_ = false;
    std::uint64_t enableOrder_ = 0;
    std::size_t slot_ = 0;  // place in the registry while enabled
};

}  // namespace engine
