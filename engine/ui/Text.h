#pragma once
// A text in the widget's rectangle: font size in canvas units, colour,
// alignment, colour tags ("<color=#ff0000>5</color>/30"), wrapping at the
// rectangle's width. Glyphs are rendered at the screen's pixel size, so they
// stay sharp on any window.

#include <string>
#include <string_view>

#include "engine/gfx/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// clang-format off
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// clang-format on

class Text : public Graphic {
public:
    static constexpr int kDefaultFontSize = 14;
    static constexpr Color kDefaultColor{0.196f, 0.196f, 0.196f, 1};

    Text();

    Component* cloneInto(SceneObject& copy) const override;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size > 0 ? size : fontSize_; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool richText() const { return richText_; }
    void setRichText(bool rich) { richText_ = rich; }
    // Wrap at the rectangle's width (else one line per newline).
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }

    // Size of the text on one line per newline, in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;

    void draw(const DrawContext& context) const override;

private:
    std::string text_;
    int fontSize_ = kDefaultFontSize;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    bool wrap_ = true;

    struct Cache {
        std::string text;
        int pixelSize = 0;
        float maxWidth = -1;
        bool richText = true;
        TextLayout layout;
        const TextLayout& get(const Text& text, int pixelSize, float maxWidth);
    };
    // One for drawing, one for measuring, so neither evicts the other.
    mutable Cache drawCache_;
    mutable Cache measureCache_;
};

}  // namespace engine
