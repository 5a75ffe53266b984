#pragma once
// The game's font at any pixel size. The texts are partly Chinese, so the
// first choice has the CJK glyphs; the next files are fallbacks when it is
// missing. Works without a display.

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts {
public:
    // nullptr (logged once) when no font file can be opened.
    static TTF_Font* get(int pixelSize);
    // Size of one line of the text (no wrapping, no tags); zero without a font.
    static Vec2 measure(std::string_view utf8, int pixelSize);
    static int lineHeight(int pixelSize);

    // Font files tried in order; replaces the defaults and closes open fonts.
    static void setFiles(std::vector<std::filesystem::path> files);
    static const std::vector<std::filesystem::path>& files();
};

}  // namespace engine
