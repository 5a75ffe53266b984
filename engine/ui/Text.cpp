/*
 * Lays out a string and draws it as one textured quad per run, with the layout made in target
 * pixels and scaled back to local units. Drawing and measuring each go through a cache that
 * compares its inputs on every call, so the setters have nothing to invalidate.
 */
#include "engine/ui/Text.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Relies on the enum listing three anchors per row: LowerCenter is 7, so 7 % 3 gives 0.5 here and
// 7 / 3 gives 1 in verticalFactor.
float horizontalFactor(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float verticalFactor(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace

Component* Text::cloneInto(SceneObject& copy) const {
    return cloneAs(*this, copy);
}

Text::Text() {
    setColor(kDefaultColor);
}

const TextLayout& Text::Cache::get(const Text& owner, int size, float width) {
    if (pixelSize != size || maxWidth != width || richText != owner.richText_ || text != owner.text_) {
        layout = layoutText(owner.text_, {size, width, owner.richText_});
        text = owner.text_;
        pixelSize = size;
        maxWidth = width;
        richText = owner.richText_;
    }
    return layout;
}

float Text::preferredWidth() const {
    // Width 0 is also what draw passes when wrapping is off.
    return measureCache_.get(*this, fontSize_, 0).width();
}

float Text::preferredHeight() const {
    return measureCache_.get(*this, fontSize_, 0).height();
}

void Text::draw(const DrawContext& context) const {
    if (!rectTransform() || text_.empty()) return;
    const Color base = drawColor(context.alpha);
    if (base.a <= 0) return;
    const Rect r = rectTransform()->rect();
    if (!context.visible(r)) return;
    // Layout in target pixels, placed back in local units.
    const float scale = context.pixelScale > 0 ? context.pixelScale : 1;
    // Dividing by the rounded size keeps the text's size in units: 14 at scale 1.1 is rendered at
    // 15 pixels, each 14/15 of a unit.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale)));
    const float unitsPerPixel = static_cast<float>(fontSize_) / static_cast<float>(pixelSize);
    const TextLayout& layout = drawCache_.get(*this, pixelSize, wrap_ ? r.width / unitsPerPixel : 0);

    const float blockHeight = layout.height() * unitsPerPixel;
    // y points up, so lines start at the top and step down. Text taller than the rectangle makes
    // the spare height negative, and a lower anchor then overflows upward.
    float top = r.y + r.height - (r.height - blockHeight) * verticalFactor(alignment_);
    for (const TextLine& line : layout.lines) {
        const float left = r.x + (r.width - line.width * unitsPerPixel) * horizontalFactor(alignment_);
        for (const PlacedRun& run : line.runs) {
            const Texture* texture = context.text.get(run.text, pixelSize);
            if (!texture) continue;
            Color c = base;
            // A tag replaces the colour but its alpha is multiplied by the base, so fades still
            // reach tagged runs.
            if (run.color) c = {run.color->r, run.color->g, run.color->b, run.color->a * base.a};
            const float w = static_cast<float>(texture->width()) * unitsPerPixel;
            const float h = static_cast<float>(texture->height()) * unitsPerPixel;
            const Rect glyphs{left + run.x * unitsPerPixel, top - h, w, h};
            Vec2 corners[4];
            context.rectCorners(glyphs, corners);
            context.list.addQuad(texture, corners, {}, c);
        }
        top -= layout.lineHeight * unitsPerPixel;
    }
}

}  // namespace engine
