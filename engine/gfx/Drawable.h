#pragma once
// Something that adds geometry to a frame: widgets on a canvas, and sprites,
// skeletons and effects in the world. The context maps the object's local
// units to target pixels.

#include "engine/gfx/Affine2D.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/TextCache.h"

namespace engine {

struct DrawContext {
    DrawList& list;
    TextCache& text;
    // Local units of the drawn object to target pixels (y down).
    Affine2D toTarget;
    // Target pixels per local unit (for picking font sizes).
    float pixelScale = 1;
    // Multiplies every colour: the alpha of fading groups.
    float alpha = 1;
    // Size of the target, for culling; 0 turns culling off.
    int targetWidth = 0;
    int targetHeight = 0;

    // The local rectangle's corners in target pixels, in DrawList order
    // (top-left, top-right, bottom-right, bottom-left).
    void rectCorners(const Rect& local, Vec2 (&out)[4]) const;
    // Rough visibility test of a local rectangle against the target and clip.
    bool visible(const Rect& local) const;
    bool visible(const Vec2 (&targetCorners)[4]) const;
};

class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void draw(const DrawContext& context) const = 0;
};

// Marks the root of a screen-space layer (a canvas): the world pass leaves
// its subtree to the layer's own pass.
class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
};

}  // namespace engine
