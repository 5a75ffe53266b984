#pragma once
// Colour tags inside texts: "<color=#ff0000>12</color>/30". Tags nest; an
// unknown or malformed tag is shown as written, as players would see it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    std::optional<Color> color;  // empty: the widget's own colour
    bool operator==(const TextRun&) const = default;
};

// "#rgb" is not accepted; "#rrggbb", "#rrggbbaa" and a few names are, bare
// or in matching single or double quotes (<color='#314148'>).
std::optional<Color> parseColorValue(std::string_view value);

std::vector<TextRun> parseRichText(std::string_view text);

// The text without its colour tags.
std::string stripColorTags(std::string_view text);

}  // namespace engine
