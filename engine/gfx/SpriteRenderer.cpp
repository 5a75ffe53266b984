/*
 * Sizes a sprite in world units and queues it as one tinted quad, unless it is fully transparent
 * or out of view.
 */
#include "engine/gfx/SpriteRenderer.h"

#include <utility>

namespace engine {

Vec2 SpriteRenderer::size() const {
    if (size_) return *size_;
    if (!sprite_) return {1, 1};
    return sprite_->size() / pixelsPerUnit_;
}

void SpriteRenderer::draw(const DrawContext& context) const {
    if (color_.a <= 0) return;
    const Vec2 s = size();
    // Centred on the object's origin: a 2 by 1 sprite spans -1 to 1 and -0.5 to 0.5.
    drawSprite(context, sprite_.get(), {-s.x / 2, -s.y / 2, s.x, s.y}, color_, flipX_, flipY_);
}

void drawSprite(const DrawContext& context, const Sprite* sprite, const Rect& local, Color color, bool flipX,
                bool flipY, TextureLook look) {
    Vec2 corners[4];
    context.rectCorners(local, corners);
    if (!context.visible(corners)) return;
    UvRect uv = sprite ? sprite->uv() : UvRect{};
    // Swapping texture edges mirrors the picture while the corners stay in place.
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.v0, uv.v1);
    color.a *= context.alpha;
    context.list.addQuad(sprite ? sprite->texture.get() : nullptr, corners, uv, color, look);
}

}  // namespace engine
