#include "core/common/Utf8.h"

#include <array>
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

namespace {

// A validating automaton with no branches per byte: the row of a byte holds,
// for every state, the next state's shift in six bits. States are multiples
// of six so that a state is its own shift.
enum State : std::uint64_t {
    kAccept = 0,
    kReject = 6,
    kTail1 = 12,    // one continuation byte to come
    kTail2 = 18,    // two
    kTail3 = 24,    // three
    kAfterE0 = 30,  // next in A0..BF (no overlong)
    kAfterED = 36,  // next in 80..9F (no surrogate)
    kAfterF0 = 42,  // next in 90..BF (no overlong)
    kAfterF4 = 48,  // next in 80..8F (not above U+10FFFF)
};
constexpr State kStates[] = {kAccept,  kReject,  kTail1,   kTail2,  kTail3,
                             kAfterE0, kAfterED, kAfterF0, kAfterF4};

constexpr State nextState(State state, unsigned byte) {
    const bool continuation = byte >= 0x80 && byte <= 0xBF;
    switch (state) {
        case kAccept:
            if (byte < 0x80) return kAccept;
            if (byte >= 0xC2 && byte <= 0xDF) return kTail1;
            if (byte == 0xE0) return kAfterE0;
            if (byte == 0xED) return kAfterED;
            if (byte >= 0xE1 && byte <= 0xEF) return kTail2;
            if (byte == 0xF0) return kAfterF0;
            if (byte >= 0xF1 && byte <= 0xF3) return kTail3;
            if (byte == 0xF4) return kAfterF4;
            return kReject;
        case kTail1:
            return continuation ? kAccept : kReject;
        case kTail2:
            return continuation ? kTail1 : kReject;
        case kTail3:
            return continuation ? kTail2 : kReject;
        case kAfterE0:
            return byte >= 0xA0 && byte <= 0xBF ? kTail1 : kReject;
        case kAfterED:
            return byte >= 0x80 && byte <= 0x9F ? kTail1 : kReject;
        case kAfterF0:
            return byte >= 0x90 && byte <= 0xBF ? kTail2 : kReject;
        case kAfterF4:
            return byte >= 0x80 && byte <= 0x8F ? kTail2 : kReject;
        default:
            return kReject;
    }
}

constexpr auto kRows = [] {
    std::array<std::uint64_t, 256> rows{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (const State state : kStates) rows[byte] |= std::uint64_t{nextState(state, byte)} << state;
    }
    return rows;
}();

}  // namespace

bool isValid(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    constexpr std::uint64_t kStateBits = 63;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    // Only the low six bits are the state: a shift takes no more, so the
    // bits above are never cleared on the way. A rejected text stays rejected.
    std::uint64_t state = kAccept;
    const auto step = [&state](unsigned char byte) { state = kRows[byte] >> (state & kStateBits); };
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        // Plain ASCII between whole sequences, eight bytes at a time.
        if ((word & kHighBits) == 0 && (state & kStateBits) == kAccept) continue;
        for (std::size_t k = 0; k < 8; ++k) step(p[i + k]);
    }
    for (; i < n; ++i) step(p[i]);
    return (state & kStateBits) == kAccept;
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
