/*
 * Draws the text as one tinted quad: the texture is requested at about the line's size in screen
 * pixels, then scaled back to local units, so zooming changes its sharpness and not its size in
 * the world.
 */
#include "battle/world/WorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Texture.h"

namespace game {

void WorldText::draw(const engine::DrawContext& context) const {
    if (text_.empty() || color_.a <= 0) return;
    const float scale = context.pixelScale > 0 ? context.pixelScale : 1;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    const engine::Texture* texture = context.text.get(text_, pixelSize);
    if (!texture) return;
    // With fontSize_ 3 and a scale of 40, pixelSize is 120 and a pixel is 0.025 units. The minimum
    // of 1 above keeps this division valid for tiny text.
    const float unitsPerPixel = fontSize_ / static_cast<float>(pixelSize);
    const float w = static_cast<float>(texture->width()) * unitsPerPixel;
    const float h = static_cast<float>(texture->height()) * unitsPerPixel;
    engine::Vec2 corners[4];
    context.rectCorners({-w / 2, -h / 2, w, h}, corners);
    context.list.addQuad(texture, corners, {}, color_.withAlpha(color_.a * context.alpha));
}

}  // namespace game
