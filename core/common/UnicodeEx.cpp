/*
 * Scans the text once from left to right, decoding each complete escape and copying other bytes as
 * they are. Decoded characters go straight to the output and are not scanned again, so an escaped
 * backslash cannot start a new escape.
 */
#include "core/common/UnicodeEx.h"

#include <stdexcept>

#include "core/common/Utf8.h"

namespace game {
namespace {

constexpr std::size_t kEscapeLength = 6;  // backslash, 'u', four digits

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isEscapeAt(std::string_view src, std::size_t i) {
    // The length test comes first because the lookahead for a second surrogate may pass an i equal
    // to the text's size.
    if (i + kEscapeLength > src.size() || src[i] != '\\' || src[i + 1] != 'u') return false;
    for (std::size_t k = 2; k < kEscapeLength; ++k) {
        if (!UnicodeEx::IsHexChar(src[i + k])) return false;
    }
    return true;
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

bool UnicodeEx::IsHexChar(char c) {
    return hexValue(c) >= 0;
}

char16_t UnicodeEx::UnEscapeToChar(std::string_view src, std::size_t index) {
    unsigned code = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        // Running off the end counts as a bad digit, so a text cut short throws too.
        const int digit = index + k < src.size() ? hexValue(src[index + k]) : -1;
        if (digit < 0) throw std::invalid_argument("format error");
        code = code * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<char16_t>(code);
}

std::string UnicodeEx::UnEscape(std::string_view src) {
    constexpr std::size_t kShortest = 3;
    // An escape takes six characters, so a text this short holds none.
    if (utf8::codePointCount(src) <= kShortest) return std::string(src);
    std::string out;
    out.reserve(src.size());
    std::size_t i = 0;
    while (i < src.size()) {
        if (!isEscapeAt(src, i)) {
            out.push_back(src[i++]);
            continue;
        }
        const char16_t unit = UnEscapeToChar(src, i + 2);
        i += kEscapeLength;
        // UTF-8 cannot hold a lone surrogate: join a pair, replace a stray one.
        if (isHighSurrogate(unit) && isEscapeAt(src, i)) {
            const char16_t low = UnEscapeToChar(src, i + 2);
            if (isLowSurrogate(low)) {
                // For D83D and DE00, 0x3D << 10 is 0xF400; adding 0x200 and 0x10000 gives U+1F600.
                utf8::append(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
                i += kEscapeLength;
                continue;
            }
        }
        // After a high surrogate without its low half only the first escape is consumed, and the
        // next is decoded on its own.
        utf8::append(out, unit);
    }
    return out;
}

}  // namespace game
