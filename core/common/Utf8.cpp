#include "core/common/Utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

bool isValidScalar(std::string_view text) {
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

namespace {

#if defined(__x86_64__)
// The vector check (x86-64 with SSSE3): 16 bytes at a time, each byte judged
// with the one, two and three before it by three table lookups (the nibbles of
// a byte pair name the errors it can be part of; an error is a bit all three
// lookups share), plus the bytes that must be second or third continuations.
#define GAME_UTF8_VECTOR __attribute__((target("ssse3")))

// One bit per error.
constexpr std::uint8_t kTooShort =
    1 << 0;  // a lead or ASCII, then a lead or ASCII, where a continuation is due
constexpr std::uint8_t kTooLong = 1 << 1;                          // ASCII, then a continuation
constexpr std::uint8_t kOverlong3 = 1 << 2;                        // E0 80..9F
constexpr std::uint8_t kTooLarge = 1 << 3;                         // F4 90..BF, F5..FF 90..BF
constexpr std::uint8_t kSurrogate = 1 << 4;                        // ED A0..BF
constexpr std::uint8_t kOverlong2 = 1 << 5;                        // C0, C1
constexpr std::uint8_t kTooLarge1000 = 1 << 6;                     // F5..FF 80..8F
constexpr std::uint8_t kOverlong4 = 1 << 6;                        // F0 80..8F
constexpr std::uint8_t kTwoConts = 1 << 7;                         // a continuation after a continuation
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;  // decided by the first high nibble alone
constexpr std::uint8_t kLarge = kCarry | kTooLarge | kTooLarge1000;
constexpr std::uint8_t kAnyContinuation = kTooLong | kOverlong2 | kTwoConts;

// The errors a byte pair can be part of, by the first byte's high nibble, its
// low nibble, and the second byte's high nibble.
alignas(16) constexpr std::uint8_t kFirstHigh[16] = {kTooLong,
                                                     kTooLong,
                                                     kTooLong,
                                                     kTooLong,
                                                     kTooLong,
                                                     kTooLong,
                                                     kTooLong,
                                                     kTooLong,
                                                     kTwoConts,
                                                     kTwoConts,
                                                     kTwoConts,
                                                     kTwoConts,
                                                     kTooShort | kOverlong2,
                                                     kTooShort,
                                                     kTooShort | kOverlong3 | kSurrogate,
                                                     kTooShort | kTooLarge | kTooLarge1000 | kOverlong4};
alignas(16) constexpr std::uint8_t kFirstLow[16] = {kCarry | kOverlong3 | kOverlong2 | kOverlong4,
                                                    kCarry | kOverlong2,
                                                    kCarry,
                                                    kCarry,
                                                    kCarry | kTooLarge,
                                                    kLarge,
                                                    kLarge,
                                                    kLarge,
                                                    kLarge,
                                                    kLarge,
                                                    kLarge,
                                                    kLarge,
                                                    kLarge,
                                                    kLarge | kSurrogate,
                                                    kLarge,
                                                    kLarge};
alignas(16) constexpr std::uint8_t kSecondHigh[16] = {
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kAnyContinuation | kOverlong3 | kTooLarge1000 | kOverlong4,
    kAnyContinuation | kOverlong3 | kTooLarge,
    kAnyContinuation | kSurrogate | kTooLarge,
    kAnyContinuation | kSurrogate | kTooLarge,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort};
// Above these a block's last bytes start a sequence that runs on past it:
// F0.. in the last three, E0.. in the last two, C0.. in the last.
alignas(16) constexpr std::uint8_t kLastComplete[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xDF, 0xBF};
// From kKeepMasks + 16 - n: 16 bytes whose first n are kept, the rest zero.
alignas(16) constexpr std::uint8_t kKeepMasks[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

__m128i load(const std::uint8_t* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

class VectorCheck {
public:
    // Adds the text's errors. The check may read the bytes after the text up
    // to readableEnd (the end of the buffer it lies in), which spares short
    // texts a copy.
    GAME_UTF8_VECTOR void text(std::string_view text, const char* readableEnd) {
        previous_ = _mm_setzero_si128();
        const char* p = text.data();
        std::size_t left = text.size();
        for (; left >= 16; p += 16, left -= 16) block(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        if (left > 0) {
            // The zeros after the tail end any sequence it leaves open, as an error.
            if (readableEnd - p >= 16) {
                const __m128i keep = load(kKeepMasks + 16 - left);
                block(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), keep));
            } else {
                alignas(16) char tail[16] = {};
                std::memcpy(tail, p, left);
                block(_mm_load_si128(reinterpret_cast<const __m128i*>(tail)));
            }
        }
        error_ = _mm_or_si128(error_, runsOn_);
        runsOn_ = _mm_setzero_si128();
    }

    // True while every text added was valid.
    GAME_UTF8_VECTOR bool valid() const {
        return _mm_movemask_epi8(_mm_cmpeq_epi8(error_, _mm_setzero_si128())) == 0xFFFF;
    }

private:
    // No branch on the bytes: table texts mix ASCII and other blocks at random,
    // and a mispredicted branch costs more than the whole check.
    GAME_UTF8_VECTOR void block(__m128i bytes) {
        const __m128i nibble = _mm_set1_epi8(0x0F);
        const __m128i before = _mm_alignr_epi8(bytes, previous_, 15);
        const __m128i firstHigh =
            _mm_shuffle_epi8(load(kFirstHigh), _mm_and_si128(_mm_srli_epi16(before, 4), nibble));
        const __m128i firstLow = _mm_shuffle_epi8(load(kFirstLow), _mm_and_si128(before, nibble));
        const __m128i secondHigh =
            _mm_shuffle_epi8(load(kSecondHigh), _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble));
        const __m128i special = _mm_and_si128(_mm_and_si128(firstHigh, firstLow), secondHigh);
        // 0x80 where a byte must be the second or third continuation of a sequence.
        const __m128i third =
            _mm_subs_epu8(_mm_alignr_epi8(bytes, previous_, 14), _mm_set1_epi8(0xE0 - 0x80));
        const __m128i fourth =
            _mm_subs_epu8(_mm_alignr_epi8(bytes, previous_, 13), _mm_set1_epi8(0xF0 - 0x80));
        const __m128i later =
            _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8(static_cast<char>(0x80)));
        error_ = _mm_or_si128(error_, _mm_xor_si128(later, special));
        runsOn_ = _mm_subs_epu8(bytes, load(kLastComplete));
        previous_ = bytes;
    }

    __m128i previous_ = _mm_setzero_si128();
    __m128i error_ = _mm_setzero_si128();
    __m128i runsOn_ = _mm_setzero_si128();  // the last block's unfinished sequence, if any
};

GAME_UTF8_VECTOR bool isValidByVector(std::string_view text, const char* readableEnd) {
    VectorCheck check;
    check.text(text, readableEnd);
    return check.valid();
}

bool hasVectorCheck() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3");
}
const bool kVectorCheck = hasVectorCheck();
#endif

}  // namespace

bool isValid(std::string_view text) {
    return isValid(text, text.data() + text.size());
}

bool isValid(std::string_view text, const char* readableEnd) {
#if defined(__x86_64__)
    if (kVectorCheck) return isValidByVector(text, readableEnd);
#endif
    return isValidScalar(text);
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
