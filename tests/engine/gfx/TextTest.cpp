/*
 * Follows text from colour tags to placed lines: parseRichText splits a string into coloured runs,
 * stripColorTags drops the tags, and layoutText breaks the result into lines of runs. Expected
 * widths are measured from the installed font and not written as numbers, so the layout checks
 * hold for whatever font is found.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Fonts.h"
#include "engine/gfx/RichText.h"
#include "engine/gfx/TextLayout.h"

namespace engine {
namespace {

TEST(RichText, ColourTagsNestAndBadTagsStayAsWritten) {
    struct Case {
        const char* text;
        // A run without a colour is text outside any valid tag; {} and std::nullopt mean the same
        // in the table.
        std::vector<TextRun> runs;
    };
    const Color red{1, 0, 0};
    const Color green{0, 1, 0};
    // A closing tag returns to the enclosing colour, and an unclosed tag colours the rest. A tag
    // with mismatched quotes or bad hex stays as text together with its closing tag, and so does a
    // closing tag that has no opening one.
    const std::vector<Case> cases = {
        {"plain", {{"plain", std::nullopt}}},
        {"<color=#ff0000>12</color>/30", {{"12", red}, {"/30", std::nullopt}}},
        {"a<color=red>b<color=#00FF00FF>c</color>d</color>",
         {{"a", {}}, {"b", red}, {"c", green}, {"d", red}}},
        {"<color=#00ff0080>x</color>", {{"x", Color{0, 1, 0, 128 / 255.0f}}}},
        {"<color='#00ff00'>x</color>y", {{"x", green}, {"y", {}}}},
        {"<color=\"red\">x</color>", {{"x", red}}},
        {"<color='#00ff00\">x", {{"<color='#00ff00\">x", {}}}},
        {"<color='#00ff00>x", {{"<color='#00ff00>x", {}}}},
        {"<color=#zzzzzz>x</color>", {{"<color=#zzzzzz>x</color>", {}}}},
        {"<color=#ff0000>open", {{"open", red}}},
        {"x</color>", {{"x</color>", {}}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseRichText(c.text), c.runs) << c.text;
    EXPECT_EQ(stripColorTags("<color=#ff0000>9</color>9"), "99");
    EXPECT_EQ(stripColorTags("<color='#314148'>grey</color>"), "grey");
}

TEST(TextLayout, BreaksAtNewlinesWordsAndCjkCharacters) {
    const int size = 20;
    const float wordWidth = Fonts::measure("word ", size).x;
    ASSERT_GT(wordWidth, 0) << "a font is installed";

    // Width 0 means no wrapping, and the last flag turns tag parsing on.
    const TextLayout oneLine = layoutText("word word word", {size, 0, true});
    EXPECT_EQ(oneLine.lines.size(), 1u);

    // Room for 2.2 words: the third moves down, and the space before it stays on the first line.
    const TextLayout wrapped = layoutText("word word word", {size, wordWidth * 2.2f, true});
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].runs[0].text, "word word ");
    EXPECT_EQ(wrapped.lines[1].runs[0].text, "word");
    EXPECT_FLOAT_EQ(wrapped.height(), 2 * static_cast<float>(Fonts::lineHeight(size)));

    const float glyph = Fonts::measure("关", size).x;
    // Two glyphs fit in a width of 2.5, so five characters break as 2 + 2 + 1 without any spaces.
    const TextLayout cjk = layoutText("关卡关卡关", {size, glyph * 2.5f, true});
    EXPECT_EQ(cjk.lines.size(), 3u);

    const TextLayout lines = layoutText("a\n<color=#ff0000>b</color>c", {size, 0, true});
    ASSERT_EQ(lines.lines.size(), 2u);
    ASSERT_EQ(lines.lines[1].runs.size(), 2u);
    EXPECT_TRUE(lines.lines[1].runs[0].color);
    // "c" starts after "b" on the same line, so its x can't be 0.
    EXPECT_GT(lines.lines[1].runs[1].x, 0);

    const TextLayout raw = layoutText("<color=#ff0000>b</color>", {size, 0, false});
    EXPECT_EQ(raw.lines[0].runs[0].text, "<color=#ff0000>b</color>");
}

}  // namespace
}  // namespace engine
