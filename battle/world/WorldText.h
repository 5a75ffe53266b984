#pragma once
// A short line of text in the world, centred on its object (boss 6's shield
// count). Its height is fontSize local units.

#include <string>

#include "engine/base/Math.h"
#include "engine/gfx/WorldDrawables.h"

namespace game {

class WorldText : public engine::WorldDrawable {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    engine::Color color() const { return color_; }
    void setColor(engine::Color color) { color_ = color; }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size > 0 ? size : fontSize_; }

    void draw(const engine::DrawContext& context) const override;

private:
    std::string text_;
    engine::Color color_ = engine::Color::white();
    float fontSize_ = 3;
};

}  // namespace game
