#pragma once
// Breaks a (colour-tagged) text into lines of runs for one font size: at
// newlines, and, when a width is given, between words and between CJK
// characters. Positions are in pixels from the left of each line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct PlacedRun {
    std::string text;
    std::optional<Color> color;
    float x = 0;
    float width = 0;
};

struct TextLine {
    std::vector<PlacedRun> runs;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;
    float width() const;
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

struct TextLayoutOptions {
    int pixelSize = 14;
    float maxWidth = 0;  // 0: no wrapping
    bool richText = true;
};

TextLayout layoutText(std::string_view text, const TextLayoutOptions& options);

}  // namespace engine
