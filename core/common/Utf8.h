#pragma once
// UTF-8 helpers for table texts: repairing malformed bytes, walking code
// points and encoding them.

#include <cstddef>
#include <string>
#include <string_view>

namespace game::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Length of the well-formed sequence starting at text[pos], or 0 when the bytes
// there do not start one. Checks overlongs, surrogates and the upper limit.
std::size_t sequenceLength(std::string_view text, std::size_t pos);

// 16 bytes at a time where the machine has the vector instructions.
bool isValid(std::string_view text);
// The same for a text inside a larger buffer that ends at readableEnd: the
// check may read the bytes after the text up to there, which spares short
// texts a copy.
bool isValid(std::string_view text, const char* readableEnd);
// The byte-at-a-time check that machines without them run (tests hold the two alike).
bool isValidScalar(std::string_view text);

// The text with every maximal ill-formed subpart replaced by U+FFFD, the way
// decoders agree on; well-formed text comes back unchanged.
std::string sanitize(std::string_view text);

void append(std::string& out, char32_t codePoint);

// Number of code points (a stray byte counts as one).
std::size_t codePointCount(std::string_view text);
// Byte offset of the code point at index, or npos when there is none.
std::size_t offsetOfCodePoint(std::string_view text, std::size_t index);

}  // namespace game::utf8
