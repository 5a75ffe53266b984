#include "engine/gfx/WorldDrawables.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

struct Registry {
    std::vector<WorldDrawable*> items;
    std::uint64_t nextOrder = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

bool underScreenLayer(const SceneObject& object) { return object.getComponentInParent<ScreenLayer>(true) != nullptr; }

}  // namespace

Affine2D worldAffine(const Transform& transform) {
    Affine2D m;
    for (const Transform* t = &transform; t; t = t->parent()) {
        const Vec3 p = t->localPosition();
        const Vec3 s = t->localScale();
        m = Affine2D::trs({p.x, p.y}, t->localEulerAngles().z, {s.x, s.y}) * m;
    }
    return m;
}

Affine2D worldToTarget(const OrthographicCamera& camera, int targetWidth, int targetHeight) {
    const float ppuY = camera.orthographicSize > 0 ? static_cast<float>(targetHeight) / (2 * camera.orthographicSize) : 0;
    const float halfW = camera.halfWidth();
    const float ppuX = halfW > 0 ? static_cast<float>(targetWidth) / (2 * halfW) : 0;
    // x: (wx - cx) * ppu + W/2; y flips: H/2 - (wy - cy) * ppu.
    return {ppuX, 0, 0, -ppuY, static_cast<float>(targetWidth) * 0.5f - camera.center.x * ppuX,
            static_cast<float>(targetHeight) * 0.5f + camera.center.y * ppuY};
}

void WorldDrawable::onEnable() {
    onScreenLayer_ = underScreenLayer(sceneObject());
    enableOrder_ = registry().nextOrder++;
    registry().items.push_back(this);
}

void WorldDrawable::onDisable() { std::erase(registry().items, this); }

int WorldDrawable::enabledCount() { return static_cast<int>(registry().items.size()); }

void WorldDrawable::drawAll(const OrthographicCamera& camera, DrawList& list, TextCache& text, int targetWidth,
                            int targetHeight) {
    struct Item {
        const WorldDrawable* drawable;
        Affine2D world;
        float z;
    };
    static std::vector<Item> items;
    items.clear();
    for (const WorldDrawable* d : registry().items) {
        if (d->onScreenLayer_) continue;
        items.push_back({d, worldAffine(d->transform()), d->transform().position().z});
    }
    const auto before = [](const Item& a, const Item& b) {
        if (a.drawable->sortingOrder_ != b.drawable->sortingOrder_) {
            return a.drawable->sortingOrder_ < b.drawable->sortingOrder_;
        }
        if (a.z != b.z) return a.z > b.z;
        return a.drawable->enableOrder_ < b.drawable->enableOrder_;
    };
    if (!std::is_sorted(items.begin(), items.end(), before)) std::sort(items.begin(), items.end(), before);

    const Affine2D view = worldToTarget(camera, targetWidth, targetHeight);
    const float pixelScale = std::abs(view.d);
    for (const Item& item : items) {
        const Affine2D m = view * item.world;
        DrawContext ctx{list, text, m, pixelScale * std::sqrt(std::abs(item.world.determinant())), 1, targetWidth,
                        targetHeight};
        item.drawable->draw(ctx);
    }
}

}  // namespace engine
