#pragma once
// A sprite in the world, centred on its object. Its size in world units is
// the sprite's pixel size / pixelsPerUnit unless set.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/WorldDrawables.h"

namespace engine {

class SpriteRenderer : public WorldDrawable {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    SpriteRenderer() = default;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    void setSprite(std::string_view path) { sprite_ = Sprites::load(path); }

    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }

    // World size; without a set size, the sprite's own.
    Vec2 size() const;
    void setSize(Vec2 size) { size_ = size; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void setPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : pixelsPerUnit_; }

    void draw(const DrawContext& context) const override;

private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    std::optional<Vec2> size_;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
};

// Draws a sprite (or a plain rectangle without one) over a local rectangle.
void drawSprite(const DrawContext& context, const Sprite* sprite, const Rect& local, Color color, bool flipX,
                bool flipY, TextureLook look = TextureLook::Normal);

}  // namespace engine
