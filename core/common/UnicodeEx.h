#pragma once
// Turns "\uXXXX" escapes in a text back into characters.

#include <string>
#include <string_view>

namespace game {

class UnicodeEx {
public:
    // Every backslash, "u" and four hex digits becomes that character (a pair of
    // surrogate escapes becomes one character); incomplete or malformed escapes
    // are copied unchanged. Texts of 3 characters or fewer come back as they are.
    static std::string UnEscape(std::string_view src);
    // The code of the four hex digits at index..index+3; throws
    // std::invalid_argument("format error") for a character that is not a hex digit.
    static char16_t UnEscapeToChar(std::string_view src, std::size_t index);
    static bool IsHexChar(char c);
};

}  // namespace game
