#include "core/common/Utf8.h"

#include <cstdint>
#include <cstring>

namespace game::utf8 {
namespace {

bool inRange(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

// Allowed range of the second byte for a lead byte, the width of the sequence;
// width 0 for bytes that never lead.
struct Lead {
    std::size_t width;
    unsigned char low;
    unsigned char high;
};

Lead leadOf(unsigned char c) {
    if (c < 0x80) return {1, 0, 0};
    if (inRange(c, 0xC2, 0xDF)) return {2, 0x80, 0xBF};
    if (c == 0xE0) return {3, 0xA0, 0xBF};
    if (c == 0xED) return {3, 0x80, 0x9F};
    if (inRange(c, 0xE1, 0xEF)) return {3, 0x80, 0xBF};
    if (c == 0xF0) return {4, 0x90, 0xBF};
    if (inRange(c, 0xF1, 0xF3)) return {4, 0x80, 0xBF};
    if (c == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Number of bytes of the longest valid prefix of the sequence at pos (at least 1).
std::size_t validPrefix(std::string_view text, std::size_t pos, const Lead& lead) {
    std::size_t n = 1;
    while (n < lead.width && pos + n < text.size()) {
        const auto c = static_cast<unsigned char>(text[pos + n]);
        const bool ok = n == 1 ? inRange(c, lead.low, lead.high) : inRange(c, 0x80, 0xBF);
        if (!ok) break;
        ++n;
    }
    return n;
}

}  // namespace

std::size_t sequenceLength(std::string_view text, std::size_t pos) {
    const Lead lead = leadOf(static_cast<unsigned char>(text[pos]));
    if (lead.width <= 1) return lead.width;
    return validPrefix(text, pos, lead) == lead.width ? lead.width : 0;
}

bool isValid(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    const auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    std::size_t i = 0;
    while (i < n) {
        // Plain ASCII, eight bytes at a time.
        std::uint64_t word;
        if (n - i >= sizeof word) {
            std::memcpy(&word, p + i, sizeof word);
            if ((word & kHighBits) == 0) {
                i += sizeof word;
                continue;
            }
        }
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (n - i < 2 || !continuation(p[i + 1])) return false;
            i += 2;
        } else if ((c & 0xF0) == 0xE0) {
            if (n - i < 3 || !continuation(p[i + 1]) || !continuation(p[i + 2])) return false;
            if ((c == 0xE0 && p[i + 1] < 0xA0) || (c == 0xED && p[i + 1] > 0x9F))
                return false;  // overlong, surrogate
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (n - i < 4 || !continuation(p[i + 1]) || !continuation(p[i + 2]) || !continuation(p[i + 3]))
                return false;
            if ((c == 0xF0 && p[i + 1] < 0x90) || (c == 0xF4 && p[i + 1] > 0x8F))
                return false;  // overlong, too high
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

std::string sanitize(std::string_view text) {
    if (isValid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Lead lead = leadOf(static_cast<unsigned char>(text[pos]));
        if (lead.width == 0) {
            append(out, kReplacement);
            ++pos;
            continue;
        }
        const std::size_t n = lead.width == 1 ? 1 : validPrefix(text, pos, lead);
        if (n == lead.width) {
            out.append(text.substr(pos, n));
        } else {
            append(out, kReplacement);
        }
        pos += n;
    }
    return out;
}

void append(std::string& out, char32_t cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp <= 0x10FFFF) {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        append(out, kReplacement);
    }
}

namespace {

std::size_t stepOf(std::string_view text, std::size_t pos) {
    const std::size_t len = sequenceLength(text, pos);
    return len == 0 ? 1 : len;
}

}  // namespace

std::size_t codePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += stepOf(text, pos)) ++count;
    return count;
}

std::size_t offsetOfCodePoint(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < text.size(); ++i) pos += stepOf(text, pos);
    return pos < text.size() ? pos : std::string_view::npos;
}

}  // namespace game::utf8
