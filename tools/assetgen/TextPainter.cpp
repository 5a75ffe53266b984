/*
 * Draws a text by rasterising it with SDL_ttf and blending the glyphs' alpha onto the canvas,
 * outline first and fill on top. The constructor keeps the font files that exist, and canDraw and
 * draw pick the first one that has the needed glyphs. Opened fonts are cached by file index and
 * pixel size and belong to the painter until its destructor closes them. The public drawing calls
 * hold the lock throughout, while font and fontFor take none and rely on the caller holding it.
 */
#include "tools/assetgen/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace assetgen {
namespace {

// Code points of a UTF-8 text (the texts are our own manifest's, well formed).
std::vector<std::uint32_t> codePoints(std::string_view text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow, and the mask below strips its length bits.
        // For C3 A9, one byte follows, 3 is kept from the lead, and the result is E9.
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

TextPainter::TextPainter(std::vector<std::filesystem::path> fonts) {
    // If the library does not start, the font list stays empty, so ready is false and draw returns
    // without drawing.
    if (TTF_Init() != 0) return;
    for (auto& file : fonts) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) fonts_.push_back(std::move(file));
    }
}

TextPainter::~TextPainter() {
    // Fonts must be closed before TTF_Quit shuts the library down. Entries can be null, because
    // failed opens are cached too.
    for (auto& [key, font] : open_) {
        if (font) TTF_CloseFont(font);
    }
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextPainter::font(std::size_t index, int pixels) {
    const auto key = std::pair{index, pixels};
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* opened = TTF_OpenFont(fonts_[index].c_str(), pixels);
    // A failed open is stored as null, so it is not tried again for this file and size.
    open_.emplace(key, opened);
    return opened;
}

int TextPainter::fontFor(std::string_view text) {
    const auto points = codePoints(text);
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        // One fixed size is enough to ask which glyphs a font has, and adds only one cached font
        // per file.
        TTF_Font* f = font(i, 32);
        if (!f) continue;
        bool all = true;
        for (const std::uint32_t cp : points) all = all && (cp == ' ' || TTF_GlyphIsProvided32(f, cp));
        if (all) return static_cast<int>(i);
    }
    return -1;
}

bool TextPainter::canDraw(std::string_view text) {
    // The mutex is not recursive, so draw calls fontFor directly; calling canDraw from there would
    // lock twice.
    const std::lock_guard guard(lock_);
    return fontFor(text) >= 0;
}

void TextPainter::draw(Canvas& canvas, std::string_view text, float x, float y, float w, float h, Rgba color,
                       Rgba outline, float outlinePx, int maxPixels) {
    const std::lock_guard guard(lock_);
    const int index = fontFor(text);
    if (index < 0 || text.empty()) return;
    const std::string s(text);
    int pixels = maxPixels > 0 ? maxPixels : static_cast<int>(h);
    int tw = 0, th = 0;
    TTF_Font* f = nullptr;
    // Shrinks by a tenth until the text fits: 40, 36, 32, 28. If nothing fits, the last size tried
    // is used and the text overflows the box; a start of 4 or less draws nothing.
    for (; pixels > 4; pixels = pixels * 9 / 10) {
        f = font(static_cast<std::size_t>(index), pixels);
        if (f && TTF_SizeUTF8(f, s.c_str(), &tw, &th) == 0 && tw <= w - 2 * outlinePx && th <= h * 1.15f)
            break;
    }
    if (!f) return;
    // Rendered in white because only the alpha is read; the colour comes from the blend calls.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    // Mask of the glyphs, placed centred in the box.
    const int ox = static_cast<int>(x + (w - rgba->w) / 2), oy = static_cast<int>(y + (h - rgba->h) / 2);
    // Reads 0 outside the surface, which lets the outline loops look past its edges. Rows are
    // stepped by pitch, since they may be padded.
    const auto alphaAt = [&](int sx, int sy) {
        if (sx < 0 || sy < 0 || sx >= rgba->w || sy >= rgba->h) return 0.0f;
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(sy) * rgba->pitch;
        return row[sx * 4 + 3] / 255.0f;
    };
    const int r = static_cast<int>(std::ceil(outlinePx));
    if (outline.a > 0 && r > 0) {
        // Each pixel takes the strongest glyph alpha within a circle of radius r, which grows the
        // shape evenly. The area is r wider on each side to hold the grown edge.
        for (int sy = -r; sy < rgba->h + r; ++sy) {
            for (int sx = -r; sx < rgba->w + r; ++sx) {
                float a = 0;
                for (int dy = -r; dy <= r; ++dy) {
                    for (int dx = -r; dx <= r; ++dx) {
                        if (dx * dx + dy * dy <= r * r) a = std::max(a, alphaAt(sx + dx, sy + dy));
                    }
                }
                if (a > 0) canvas.blend(ox + sx, oy + sy, outline, a);
            }
        }
    }
    for (int sy = 0; sy < rgba->h; ++sy) {
        for (int sx = 0; sx < rgba->w; ++sx) {
            const float a = alphaAt(sx, sy);
            if (a > 0) canvas.blend(ox + sx, oy + sy, color, a);
        }
    }
    SDL_FreeSurface(rgba);
}

}  // namespace assetgen
