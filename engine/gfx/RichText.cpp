/*
 * Splits a text into runs of one colour in a single pass. A stack holds the open colours: an
 * opening tag pushes, a closing one pops back to the colour around it.
 * "<color=#ff0000>12</color>/30" gives "12" in red and "/30" without a colour. A colour left open
 * lasts to the end of the text.
 */
#include "engine/gfx/RichText.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr std::array<NamedColor, 10> kNamedColors{{
    {"red", {1, 0, 0}},
    {"green", {0, 1, 0}},
    {"blue", {0, 0, 1}},
    {"white", {1, 1, 1}},
    {"black", {0, 0, 0}},
    {"yellow", {1, 0.92f, 0.016f}},
    {"cyan", {0, 1, 1}},
    {"magenta", {1, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f}},
    {"gray", {0.5f, 0.5f, 0.5f}},
}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Needs at least two characters; parseColorValue() ensures it by accepting only 6 or 8 digits.
// "80" gives 128 / 255, about 0.5.
std::optional<float> hexByte(std::string_view s) {
    const int hi = hexDigit(s[0]);
    const int lo = hexDigit(s[1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

}  // namespace

std::optional<Color> parseColorValue(std::string_view value) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    if (quoted) value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        Color c;
        float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
        // Six digits end the loop after blue, so alpha keeps the default of Color.
        for (std::size_t i = 0; i * 2 < hex.size(); ++i) {
            const auto byte = hexByte(hex.substr(i * 2, 2));
            if (!byte) return std::nullopt;
            *channels[i] = *byte;
        }
        return c;
    }
    for (const auto& named : kNamedColors) {
        if (named.name == value) return named.color;
    }
    return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    std::string current;
    // Text is flushed before the stack changes, so it gets the colour it was read under.
    auto flush = [&] {
        if (current.empty()) return;
        std::optional<Color> color;
        if (!stack.empty()) color = stack.back();
        // Neighbours of equal colour are joined, so an empty tag pair does not split the text:
        // "a<color=red></color>b" is the single run "ab".
        if (!runs.empty() && runs.back().color == color) {
            runs.back().text += current;
        } else {
            runs.push_back({std::move(current), color});
        }
        // A moved-from string has unspecified content, so it is emptied explicitly before reuse.
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(kOpen)) {
            const auto end = rest.find('>');
            if (end != std::string_view::npos) {
                if (auto color = parseColorValue(rest.substr(kOpen.size(), end - kOpen.size()))) {
                    flush();
                    stack.push_back(*color);
                    i += end + 1;
                    continue;
                }
            }
        } else if (rest.starts_with(kClose) && !stack.empty()) {
            // Reached only with a colour open; a stray closing tag falls through and is kept as
            // text.
            flush();
            stack.pop_back();
            i += kClose.size();
            continue;
        }
        // Copying byte by byte leaves UTF-8 intact, since the tags are ASCII and cannot match
        // inside a multi-byte character. After a bad opening tag only its "<" is taken here, and
        // scanning resumes right behind it.
        current += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string stripColorTags(std::string_view text) {
    std::string plain;
    for (const TextRun& run : parseRichText(text)) plain += run.text;
    return plain;
}

}  // namespace engine
