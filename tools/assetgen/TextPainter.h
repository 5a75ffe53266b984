#pragma once
// Text and symbol glyphs drawn into a canvas with the system fonts: each text
// takes the first font of the chain that has all its characters (bold Latin
// first, then the plain face with the symbols, then the Chinese face). The
// font library is not thread-safe, so every call takes the painter's lock.

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/assetgen/Canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

class TextPainter {
public:
    explicit TextPainter(std::vector<std::filesystem::path> fonts);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool ready() const { return !fonts_.empty(); }
    // Whether some font of the chain draws every character of the text.
    bool canDraw(std::string_view text);

    // Centres the text in the box, as large as fits (at most maxPixels high),
    // with an outline of `outlinePx` pixels when outline has alpha.
    void draw(Canvas& canvas, std::string_view text, float x, float y, float w, float h, Rgba color,
              Rgba outline = {0, 0, 0, 0}, float outlinePx = 0, int maxPixels = 0);

private:
    TTF_Font* font(std::size_t index, int pixels);
    int fontFor(std::string_view text);

    std::vector<std::filesystem::path> fonts_;
    std::map<std::pair<std::size_t, int>, TTF_Font*> open_;
    std::mutex lock_;
};

}  // namespace assetgen
