/*
 * Keeps a registry of enabled drawables and paints them back to front for a camera. Enabling
 * appends a drawable and notes its slot, disabling blanks that slot, and a draw pass first closes
 * the gaps, then composes world transforms, sorts, and calls each draw with a matrix into target
 * pixels. The registry holds bare pointers, so a drawable must be disabled before it is destroyed.
 * Drawables under a ScreenLayer are registered and counted but skipped by the pass.
 */
#include "engine/gfx/WorldDrawables.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Enabled drawables in enable order. A disabled one leaves a hole that the
// next pass closes, so a scene of thousands unloads in linear time.
struct Registry {
    std::vector<WorldDrawable*> items;
    std::size_t holes = 0;
    std::uint64_t nextOrder = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

bool underScreenLayer(const SceneObject& object) {
    return object.getComponentInParent<ScreenLayer>(true) != nullptr;
}

}  // namespace

Affine2D worldAffine(const Transform& transform, float* worldZ) {
    Affine2D m;
    float z = 0;
    for (const Transform* t = &transform; t; t = t->parent()) {
        const Vec3 p = t->localPosition();
        const Vec3 s = t->localScale();
        z += p.z;
        // Each parent multiplies from the left: a child at x 3 under a parent at x 10 with scale 2
        // lands at 16. Depth is a plain sum, untouched by scale.
        m = Affine2D::trs({p.x, p.y}, t->localEulerAngles().z, {s.x, s.y}) * m;
    }
    if (worldZ) *worldZ = z;
    return m;
}

Affine2D worldToTarget(const OrthographicCamera& camera, int targetWidth, int targetHeight) {
    // Half height 5 on a 720 pixel target gives 72 pixels per unit.
    const float ppuY =
        camera.orthographicSize > 0 ? static_cast<float>(targetHeight) / (2 * camera.orthographicSize) : 0;
    const float halfW = camera.halfWidth();
    const float ppuX = halfW > 0 ? static_cast<float>(targetWidth) / (2 * halfW) : 0;
    // x: (wx - cx) * ppu + W/2; y flips: H/2 - (wy - cy) * ppu.
    return {ppuX,
            0,
            0,
            -ppuY,
            static_cast<float>(targetWidth) * 0.5f - camera.center.x * ppuX,
            static_cast<float>(targetHeight) * 0.5f + camera.center.y * ppuY};
}

void WorldDrawable::onEnable() {
    Registry& r = registry();
    onScreenLayer_ = underScreenLayer(sceneObject());
    enableOrder_ = r.nextOrder++;
    slot_ = r.items.size();
    r.items.push_back(this);
}

void WorldDrawable::onDisable() {
    Registry& r = registry();
    // With this check a repeated disable changes nothing, so a hole is counted once.
    if (slot_ < r.items.size() && r.items[slot_] == this) {
        r.items[slot_] = nullptr;
        ++r.holes;
    }
}

int WorldDrawable::enabledCount() {
    return static_cast<int>(registry().items.size() - registry().holes);
}

void WorldDrawable::closeHoles() {
    Registry& r = registry();
    if (r.holes == 0) return;
    std::erase(r.items, nullptr);
    // The survivors moved down, so each must learn its new slot or onDisable would miss it.
    for (std::size_t i = 0; i < r.items.size(); ++i) r.items[i]->slot_ = i;
    r.holes = 0;
}

void WorldDrawable::drawAll(const OrthographicCamera& camera, DrawList& list, TextCache& text,
                            int targetWidth, int targetHeight) {
    struct Item {
        const WorldDrawable* drawable;
        Affine2D world;
        float z;
    };
    // Static to reuse its memory between passes; a draw() must therefore not start another pass.
    static std::vector<Item> items;
    items.clear();
    closeHoles();
    for (const WorldDrawable* d : registry().items) {
        if (d->onScreenLayer_) continue;
        float z = 0;
        const Affine2D world = worldAffine(d->transform(), &z);
        items.push_back({d, world, z});
    }
    const auto before = [](const Item& a, const Item& b) {
        if (a.drawable->sortingOrder_ != b.drawable->sortingOrder_) {
            return a.drawable->sortingOrder_ < b.drawable->sortingOrder_;
        }
        // Greater z lies further back and is drawn first; enable order settles ties, which
        // std::sort alone would leave in no fixed order.
        if (a.z != b.z) return a.z > b.z;
        return a.drawable->enableOrder_ < b.drawable->enableOrder_;
    };
    if (!std::is_sorted(items.begin(), items.end(), before)) std::sort(items.begin(), items.end(), before);

    const Affine2D view = worldToTarget(camera, targetWidth, targetHeight);
    const float pixelScale = std::abs(view.d);
    for (const Item& item : items) {
        const Affine2D m = view * item.world;
        // The square root of the determinant averages uneven scaling: 2 by 8 counts as 4.
        DrawContext ctx{
            list, text,        m,           pixelScale * std::sqrt(std::abs(item.world.determinant())),
            1,    targetWidth, targetHeight};
        item.drawable->draw(ctx);
    }
}

}  // namespace engine
