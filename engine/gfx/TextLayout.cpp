/*
 * Lays text out in three steps: colour tags become runs, runs become units that are not split
 * further, and units are placed greedily on the current line or a new one. Widths come from the
 * font at the requested size. A unit keeps its trailing spaces, which count towards the line's
 * width but not towards the decision to wrap.
 */
#include "engine/gfx/TextLayout.h"

#include <algorithm>

#include "engine/gfx/Fonts.h"
#include "engine/gfx/RichText.h"

namespace engine {
namespace {

// A piece that stays on one line: a word with its trailing spaces, a single CJK character, or a
// newline mark with no text.
struct Unit {
    std::string text;
    std::optional<Color> color;
    bool newline = false;
};

// Length of the UTF-8 sequence starting with this byte.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

char32_t decode(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    if (s.size() == 1) return lead;
    // The mask keeps the lead byte's payload: for three bytes 0xFF >> 4 is 0x0F, so E4 B8 AD gives
    // 4, then 0x138, then 0x4E2D.
    char32_t cp = lead & (0xFF >> (s.size() + 1));
    for (std::size_t i = 1; i < s.size(); ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

// Characters a line may break before and after, as in CJK typesetting.
bool breaksAnywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Splits runs into the pieces a line can break between.
std::vector<Unit> splitUnits(const std::vector<TextRun>& runs) {
    std::vector<Unit> units;
    for (const TextRun& run : runs) {
        // The word starts afresh with each run, so a colour change inside a word is also a place
        // to break.
        std::string word;
        bool afterSpace = false;
        auto flushWord = [&] {
            if (!word.empty()) units.push_back({std::move(word), run.color, false});
            word.clear();
            afterSpace = false;
        };
        for (std::size_t i = 0; i < run.text.size();) {
            // Clamped so that a sequence cut off at the end of the run is not read past it.
            const std::size_t len =
                std::min(sequenceLength(static_cast<unsigned char>(run.text[i])), run.text.size() - i);
            const std::string_view ch(run.text.data() + i, len);
            i += len;
            if (ch == "\n") {
                flushWord();
                units.push_back({"", run.color, true});
                continue;
            }
            if (breaksAnywhere(decode(ch))) {
                flushWord();
                units.push_back({std::string(ch), run.color, false});
                continue;
            }
            if (ch == " ") {
                word += ' ';
                afterSpace = true;
                continue;
            }
            if (afterSpace) flushWord();
            word += ch;
        }
        flushWord();
    }
    return units;
}

void appendToLine(TextLine& line, const Unit& unit, float width) {
    if (!line.runs.empty() && line.runs.back().color == unit.color) {
        line.runs.back().text += unit.text;
        line.runs.back().width += width;
    } else {
        line.runs.push_back({unit.text, unit.color, line.width, width});
    }
    line.width += width;
}

std::string_view trimTrailingSpaces(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

float TextLayout::width() const {
    float w = 0;
    for (const TextLine& line : lines) w = std::max(w, line.width);
    return w;
}

TextLayout layoutText(std::string_view text, const TextLayoutOptions& options) {
    TextLayout layout;
    layout.lineHeight = static_cast<float>(Fonts::lineHeight(options.pixelSize));
    const std::vector<TextRun> runs =
        options.richText ? parseRichText(text) : std::vector<TextRun>{{std::string(text), std::nullopt}};
    layout.lines.emplace_back();
    for (const Unit& unit : splitUnits(runs)) {
        if (unit.newline) {
            layout.lines.emplace_back();
            continue;
        }
        const float width = Fonts::measure(unit.text, options.pixelSize).x;
        TextLine& line = layout.lines.back();
        // A unit wider than the limit stays whole: on an empty line it is placed without a check.
        if (options.maxWidth > 0 && !line.runs.empty()) {
            const float visible = Fonts::measure(trimTrailingSpaces(unit.text), options.pixelSize).x;
            if (line.width + visible > options.maxWidth) layout.lines.emplace_back();
        }
        // Fetched again because adding a line may have moved the vector's elements.
        appendToLine(layout.lines.back(), unit, width);
    }
    return layout;
}

}  // namespace engine
