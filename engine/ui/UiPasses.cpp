/*
 * Walks a canvas's object tree to draw it or to find what lies under a point. Both walks start
 * from the placement the objects above the canvas hand down, then combine each object's own
 * transform and subtree effects on the way to its children. Drawing handles an object before its
 * children, so later quads cover earlier ones; the raycast goes in exactly the reverse order and
 * stops at the first hit. An object with ownLayer is passed over by its parent's walk and serves
 * as the root of its own.
 */
#include "engine/ui/UiPasses.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Affine2D.h"
#include "engine/gfx/Drawable.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SubtreeEffect.h"

namespace engine {
namespace {

// Flattens the transform to 2D: depth and rotation about x or y are dropped.
Affine2D localAffine(const Transform& t) {
    const Vec3 p = t.localPosition();
    const Vec3 s = t.localScale();
    return Affine2D::trs({p.x, p.y}, t.localEulerAngles().z, {s.x, s.y});
}

bool componentOn(const Component& c) {
    const auto* b = dynamic_cast<const Behaviour*>(&c);
    // A component that isn't a Behaviour has no enabled flag and counts as on.
    return !b || b->enabled();
}

SubtreeEffects effectsOf(const SceneObject& o) {
    SubtreeEffects effects;
    for (int i = 0; i < o.componentCount(); ++i) {
        const Component& c = o.component(i);
        const auto* effect = dynamic_cast<const SubtreeEffect*>(&c);
        // Only liveness is tested here; addEffect itself decides whether a disabled component
        // contributes.
        if (effect && c.isAlive()) effect->addEffect(effects);
    }
    return effects;
}

// What a layer takes over from the objects above it: their placement, the
// product of their group alphas and whether a group blocks its hits.
struct Inherited {
    Affine2D toScreen;
    float alpha = 1;
    bool hittable = true;
};

Inherited inheritedBy(const Transform& layerRoot) {
    Inherited in;
    for (const Transform* t = layerRoot.parent(); t; t = t->parent()) {
        // The loop climbs from parent to root, so each step multiplies on the left and the
        // outermost transform is applied last. The clip effect isn't collected, so a rect mask
        // above a layer doesn't cut it.
        in.toScreen = localAffine(*t) * in.toScreen;
        const SubtreeEffects effects = effectsOf(t->sceneObject());
        in.alpha *= effects.alpha;
        in.hittable = in.hittable && effects.blocksRaycasts;
    }
    return in;
}

PixelRect targetBounds(const Rect& r, const Affine2D& toTarget) {
    const Vec2 c[4] = {toTarget.apply({r.x, r.y}), toTarget.apply({r.x + r.width, r.y}),
                       toTarget.apply({r.x + r.width, r.y + r.height}),
                       toTarget.apply({r.x, r.y + r.height})};
    const Rect b = boundsOf(c);
    // Rounded outward so no partly covered pixel is lost: 10.4 to 20.2 becomes x 10, width 11. A
    // rotated rectangle is clipped to its upright bounding box.
    const int x = static_cast<int>(std::floor(b.x));
    const int y = static_cast<int>(std::floor(b.y));
    return {x, y, static_cast<int>(std::ceil(b.x + b.width)) - x,
            static_cast<int>(std::ceil(b.y + b.height)) - y};
}

struct DrawPass {
    DrawList& list;
    TextCache& text;
    int width;
    int height;
    const Transform* layerRoot;

    void visit(const Transform& t, const Affine2D& parentToTarget, float parentAlpha) {
        const SceneObject& o = t.sceneObject();
        // activeSelf is enough, as the walk never goes below an inactive object and the callers
        // check activeInHierarchy for the root.
        if (!o.activeSelf()) return;
        const SubtreeEffects effects = effectsOf(o);
        // The root is exempt, otherwise a nested canvas would skip itself in its own pass.
        if (&t != layerRoot && effects.ownLayer) return;
        const float alpha = parentAlpha * effects.alpha;
        const Affine2D toTarget = parentToTarget * localAffine(t);
        const auto* rt = dynamic_cast<const RectTransform*>(&t);
        const bool masked = rt && effects.clip;
        // The clip stays on for the whole subtree and must be popped after the children, so don't
        // return between the two.
        if (masked) list.pushClip(targetBounds(rt->rect(), toTarget));
        // The determinant is an area factor, so its root is the mean scale: 4 by 1 gives 2. The y
        // flip makes it negative, hence abs.
        const float pixelScale = std::sqrt(std::abs(toTarget.determinant()));
        for (int i = 0; i < o.componentCount(); ++i) {
            const Component& c = o.component(i);
            const auto* d = dynamic_cast<const Drawable*>(&c);
            if (!d || !c.isAlive() || !componentOn(c)) continue;
            d->draw(DrawContext{list, text, toTarget, pixelScale, alpha, width, height});
        }
        for (int i = 0; i < t.childCount(); ++i) visit(*t.child(i), toTarget, alpha);
        if (masked) list.popClip();
    }
};

struct RaycastPass {
    Vec2 point;
    const Transform* layerRoot;

    // Topmost hit in this subtree: later children first, then the object.
    Graphic* visit(const Transform& t, const Affine2D& parentToScreen) const {
        const SceneObject& o = t.sceneObject();
        if (!o.activeSelf()) return nullptr;
        const SubtreeEffects effects = effectsOf(o);
        if (&t != layerRoot && effects.ownLayer) return nullptr;
        // Ends the search for the whole subtree, children included.
        if (!effects.blocksRaycasts) return nullptr;
        const Affine2D toScreen = parentToScreen * localAffine(t);
        const auto* rt = dynamic_cast<const RectTransform*>(&t);
        Vec2 local{};
        // The inverse is worked out at most once per object, and not at all when nothing needs it.
        bool localKnown = false;
        if (rt && effects.clip) {
            local = toScreen.inverse().apply(point);
            localKnown = true;
            // Only a clipping object limits its children; without a clip, a child outside its
            // parent's rectangle can still be hit.
            if (!rt->rect().contains(local)) return nullptr;
        }
        for (int i = t.childCount() - 1; i >= 0; --i) {
            if (Graphic* hit = visit(*t.child(i), toScreen)) return hit;
        }
        // An object without a rectangle can't be hit itself, though its children were tried above.
        if (!rt) return nullptr;
        // Last component first, since later ones are drawn on top.
        for (int i = o.componentCount() - 1; i >= 0; --i) {
            auto* g = dynamic_cast<Graphic*>(&o.component(i));
            if (!g || !g->isAlive() || !g->enabled() || !g->raycastTarget()) continue;
            if (!localKnown) {
                local = toScreen.inverse().apply(point);
                localKnown = true;
            }
            if (rt->rect().contains(local) && g->raycastValid(local)) return g;
        }
        return nullptr;
    }
};

}  // namespace

void drawCanvas(const Canvas& canvas, DrawList& list, TextCache& text, int targetWidth, int targetHeight) {
    if (!canvas.sceneObject().activeInHierarchy()) return;
    // Flips y, as screen y points up and target y down: in a target 720 high, screen y 100 lands
    // on 620.
    const Affine2D screenToTarget{1, 0, 0, -1, 0, static_cast<float>(targetHeight)};
    const Inherited in = inheritedBy(canvas.transform());
    DrawPass{list, text, targetWidth, targetHeight, &canvas.transform()}.visit(
        canvas.transform(), screenToTarget * in.toScreen, in.alpha);
}

void drawCanvases(DrawList& list, TextCache& text, int targetWidth, int targetHeight) {
    for (const Canvas* c : Canvas::layers()) drawCanvas(*c, list, text, targetWidth, targetHeight);
}

Graphic* raycastCanvas(const Canvas& canvas, Vec2 screenPoint) {
    if (!canvas.sceneObject().activeInHierarchy()) return nullptr;
    const Inherited in = inheritedBy(canvas.transform());
    if (!in.hittable) return nullptr;
    return RaycastPass{screenPoint, &canvas.transform()}.visit(canvas.transform(), in.toScreen);
}

Graphic* raycast(Vec2 screenPoint) {
    const std::vector<Canvas*> canvases = Canvas::layers();
    // Layers are drawn lowest first, so the search runs backwards to meet the topmost one first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (Graphic* hit = raycastCanvas(**it, screenPoint)) return hit;
    }
    return nullptr;
}

Vec2 screenCentre(const SceneObject& object) {
    const auto* rt = dynamic_cast<const RectTransform*>(&object.transform());
    if (!rt) {
        const Vec3 p = object.transform().position();
        return {p.x, p.y};
    }
    const Rect r = rt->rect();
    // The middle is found in local space and then transformed, because the object's own position
    // may be another point of its rectangle.
    const Vec3 c = rt->transformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    return {c.x, c.y};
}

}  // namespace engine
