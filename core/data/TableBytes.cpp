/*
 * Decodes length-prefixed texts from table bytes and encodes cells into the same layout. On the
 * reading side an offset passed by reference moves forward with each value, and a text is checked
 * for valid UTF-8 before it is stored. On the writing side putCell parses a cell's text, checks it
 * against the range of its column kind and hands it to a typed put method, and the numbers end up
 * in putLittleEndian. Both sides report bad input by throwing TableFormatError.
 */
#include "core/data/TableBytes.h"

#include <charconv>
#include <limits>

#include "core/common/Utf8.h"

namespace game {
namespace {

// Strips spaces and tabs only; a trailing carriage return stays and makes the number parse fail.
// The result is a view into the caller's text.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Callers pass the text as it was before trimming, so the message quotes the whole cell.
[[noreturn]] void notA(std::string_view what, std::string_view text) {
    throw TableFormatError("\"" + std::string(text) + "\" is not " + std::string(what));
}

// A whole number in [low, high]; from_chars takes no "+", so it is dropped here.
std::int64_t wholeNumber(std::string_view text, std::int64_t low, std::int64_t high, std::string_view what) {
    std::string_view s = trimmed(text);
    // "+5" becomes "5", while "+-5" and a lone "+" keep their sign and are refused by from_chars.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end test refuses trailing characters: "12a" parses as 12 but stops at the "a". The range
    // is tested on the 64-bit value, so 300 for a byte is refused instead of being cut to 44.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value < low || value > high) {
        notA(what, text);
    }
    return value;
}

template <class Real>
Real realNumber(std::string_view text, std::string_view what) {
    std::string_view s = trimmed(text);
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    Real value = 0;
    // The general format takes "1.5" as well as "1e3", whatever the locale; "1,5" stops at the
    // comma and is refused. A value too large for Real, such as "1e50" for a float, comes back as
    // an error code.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) notA(what, text);
    return value;
}

template <class Int>
std::int64_t ofWidth(std::string_view text, std::string_view what) {
    // The limits of Int are widened to 64 bits for the comparison, so signed and unsigned types
    // share one parser.
    return wholeNumber(text, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(), what);
}

}  // namespace

void throwPastEnd(TableBytes bytes, std::size_t offset, std::size_t width) {
    throw TableFormatError("a value of " + std::to_string(width) + " bytes at offset " +
                           std::to_string(offset) + " runs past the end of the data (" +
                           std::to_string(bytes.size()) + " bytes)");
}

namespace {
// Most table texts are short: plain ASCII ones are told apart in a few
// instructions, and only the rest go to the full check.
bool isShortAscii(std::string_view raw) {
    // True proves the text is ASCII; false may also just mean that it is longer than 16 bytes.
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    if (raw.size() > 2 * kWord) return false;
    std::uint64_t any = 0;
    if (raw.size() >= kWord) {
        // Two words that overlap when the text is shorter than both.
        std::uint64_t first;
        std::uint64_t last;
        // With 11 bytes, first covers bytes 0 to 7 and last covers 3 to 10, so no byte is missed
        // or read outside the text. memcpy is used because the text may start at any alignment.
        std::memcpy(&first, raw.data(), kWord);
        std::memcpy(&last, raw.data() + raw.size() - kWord, kWord);
        any = first | last;
    } else {
        // Under 8 bytes a whole word would read past the text, so the bytes are merged one by one
        // into the low byte, which the mask also tests.
        for (const char c : raw) any |= static_cast<unsigned char>(c);
    }
    return (any & kHighBits) == 0;
}

// `raw` lies inside the table's bytes, which end at `end`.
void assignText(std::string_view raw, const std::uint8_t* end, std::string& out) {
    if (isShortAscii(raw) || utf8::isValid(raw, reinterpret_cast<const char*>(end))) {
        out.assign(raw);
    } else {
        out = utf8::sanitize(raw);
    }
}
// The `length` bytes of text at `offset` into `out`, and past them.
void takeText(TableBytes bytes, std::size_t& offset, std::size_t length, std::string& out) {
    // The length has to be checked by now: ReadStringInto does so itself, readTextUnchecked relies
    // on its caller.
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data() + offset), length);
    offset += length;
    assignText(raw, bytes.data() + bytes.size(), out);
}
}  // namespace

void ReadStringInto(TableBytes bytes, std::size_t& offset, std::string& out) {
    const std::size_t length = readLittleEndian<std::uint16_t>(bytes, offset);
    // When the text does not fit, offset has already moved past the 2-byte prefix, and out is
    // unchanged.
    requireBytes(bytes, offset, length);
    takeText(bytes, offset, length, out);
}

void readTextUnchecked(TableBytes bytes, std::size_t& offset, std::string& out) {
    const std::size_t length = readLittleEndianUnchecked<std::uint16_t>(bytes, offset);
    takeText(bytes, offset, length, out);
}

std::string ReadString(TableBytes bytes, std::size_t& offset) {
    std::string text;
    ReadStringInto(bytes, offset, text);
    return text;
}

void SkipString(TableBytes bytes, std::size_t& offset) {
    const std::size_t length = readLittleEndian<std::uint16_t>(bytes, offset);
    requireBytes(bytes, offset, length);
    offset += length;
}

TableWriter& TableWriter::putFloat(float v) {
    std::uint32_t raw;
    // The bit pattern is copied, not the value converted, so ReadFloat gets back the same bits:
    // 1.0f is 0x3F800000 and is stored as 00 00 80 3F.
    std::memcpy(&raw, &v, sizeof raw);
    return putLittleEndian(raw, 4);
}

TableWriter& TableWriter::putDouble(double v) {
    std::uint64_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    return putLittleEndian(raw, 8);
}

TableWriter& TableWriter::putString(std::string_view text) {
    // Checked before anything is appended, so a refused text leaves the bytes as they were. A
    // length of 65536 would otherwise be stored as 0 in the 16-bit prefix.
    if (text.size() > kMaxTableText) {
        throw TableFormatError("text of " + std::to_string(text.size()) + " bytes is longer than " +
                               std::to_string(kMaxTableText));
    }
    // The prefix counts bytes, not characters.
    putLittleEndian(text.size(), 2);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

TableWriter& TableWriter::putCell(ColumnKind kind, std::string_view text) {
    switch (kind) {
        case ColumnKind::Int:
        case ColumnKind::Flags32:
            // Flag columns share the signed range of their width, so a mask with the top bit set
            // has to be given as a negative number.
            return putInt(static_cast<std::int32_t>(ofWidth<std::int32_t>(text, "a 32-bit integer")));
        case ColumnKind::Short:
        case ColumnKind::Flags16:
            return putShort(static_cast<std::int16_t>(ofWidth<std::int16_t>(text, "a 16-bit integer")));
        case ColumnKind::Byte:
            return putByte(static_cast<std::uint8_t>(ofWidth<std::uint8_t>(text, "a byte (0 to 255)")));
        case ColumnKind::Flags8:
            // Unlike Byte, this takes -128 to 127; "-1" is stored as 0xFF.
            return putByte(static_cast<std::uint8_t>(ofWidth<std::int8_t>(text, "an 8-bit integer")));
        case ColumnKind::Long:
        case ColumnKind::Flags64:
            return putLong(ofWidth<std::int64_t>(text, "a 64-bit integer"));
        case ColumnKind::DateTime:
            return putLong(ofWidth<std::int64_t>(text, "a tick count"));
        case ColumnKind::Float:
            return putFloat(realNumber<float>(text, "a number"));
        case ColumnKind::Double:
            return putDouble(realNumber<double>(text, "a number"));
        case ColumnKind::String:
            // Texts are not trimmed; their outer spaces are kept.
            return putString(text);
        case ColumnKind::IntArray:
        case ColumnKind::IntArray2:
            if (!text.empty())
                throw TableFormatError("an array column is built from the text before it; leave it empty");
            return *this;
    }
    return *this;
}

TableWriter& TableWriter::putRaw(std::initializer_list<std::uint8_t> raw) {
    bytes_.insert(bytes_.end(), raw.begin(), raw.end());
    return *this;
}

TableWriter& TableWriter::putLittleEndian(std::uint64_t value, std::size_t width) {
    // The lowest byte goes first on any machine: 0x0102 with width 2 gives 02 01. width may be at
    // most 8, since a shift by 64 or more is undefined.
    for (std::size_t i = 0; i < width; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
}

}  // namespace game
