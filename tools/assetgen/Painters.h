#pragma once
// The painters of the placeholder art: each turns one manifest entry (its
// JSON object) into a picture. Keys an entry leaves out take the defaults
// named in Painters.cpp.

#include <nlohmann/json.hpp>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/TextPainter.h"

namespace assetgen {

using Entry = nlohmann::json;

// Icons, item pictures and interface sprites: a shaped badge with a glyph.
Canvas paintBadge(const Entry& entry, TextPainter& text);
// Heroes and bosses standing on the battlefield.
Canvas paintCharacter(const Entry& entry, TextPainter& text);
// Effects: glows, rings, bursts, beams, clouds, bolts.
Canvas paintEffect(const Entry& entry, TextPainter& text);
// Seamless ground tiles of the maps.
Canvas paintGround(const Entry& entry, TextPainter& text);
// Chapter pictures of the carousel.
Canvas paintScene(const Entry& entry, TextPainter& text);
// Sprite sheets: the enemy atlas, the damage digits and the animated effects.
Canvas paintEnemyAtlas(const Entry& entry, TextPainter& text);
Canvas paintDigitSheet(const Entry& entry, TextPainter& text);
Canvas paintAnimationSheet(const Entry& entry, TextPainter& text);

// Shared pieces, also used by the sheets.
void drawCreature(Canvas& canvas, float cx, float cy, float size, Rgba color, const std::string& shape,
                  float phase, float fade);

}  // namespace assetgen
