#pragma once
// Reading and writing the values of a table row: little-endian numbers and
// length-prefixed UTF-8 texts. The reader throws TableFormatError when a value
// would run past the end of the data.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/DateTime.h"
#include "core/data/ColumnKind.h"

namespace game {

using TableBytes = std::span<const std::uint8_t>;

class TableFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest text a row can hold (the length prefix is 16 bits).
inline constexpr std::size_t kMaxTableText = 0xFFFF;

[[noreturn]] void throwPastEnd(TableBytes bytes, std::size_t offset, std::size_t width);

// Throws TableFormatError unless `width` bytes are left at `offset`.
inline void requireBytes(TableBytes bytes, std::size_t offset, std::size_t width) {
    if (offset > bytes.size() || bytes.size() - offset < width) [[unlikely]] {
        throwPastEnd(bytes, offset, width);
    }
}

// Reads without a bounds check: only for data whose layout was checked
// before (the row reader checks a whole file first).
template <class Int>
Int readLittleEndianUnchecked(TableBytes bytes, std::size_t& offset) {
    Int value;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, bytes.data() + offset, sizeof value);
    } else {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < sizeof(Int); ++i) v |= std::uint64_t{bytes[offset + i]} << (8 * i);
        value = static_cast<Int>(v);
    }
    offset += sizeof(Int);
    return value;
}

template <class Int>
Int readLittleEndian(TableBytes bytes, std::size_t& offset) {
    requireBytes(bytes, offset, sizeof(Int));
    return readLittleEndianUnchecked<Int>(bytes, offset);
}

inline std::int32_t ReadInt(TableBytes bytes, std::size_t& offset) {
    return readLittleEndian<std::int32_t>(bytes, offset);
}
inline std::int16_t ReadShort(TableBytes bytes, std::size_t& offset) {
    return readLittleEndian<std::int16_t>(bytes, offset);
}
inline std::uint8_t ReadByte(TableBytes bytes, std::size_t& offset) {
    return readLittleEndian<std::uint8_t>(bytes, offset);
}
inline std::int64_t ReadLong(TableBytes bytes, std::size_t& offset) {
    return readLittleEndian<std::int64_t>(bytes, offset);
}
inline float ReadFloat(TableBytes bytes, std::size_t& offset) {
    const auto raw = readLittleEndian<std::uint32_t>(bytes, offset);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}
inline double ReadDouble(TableBytes bytes, std::size_t& offset) {
    const auto raw = readLittleEndian<std::uint64_t>(bytes, offset);
    double value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}
inline DateTime ReadTime(TableBytes bytes, std::size_t& offset) {
    return {ReadLong(bytes, offset)};
}
// Malformed UTF-8 comes back with replacement characters.
std::string ReadString(TableBytes bytes, std::size_t& offset);
void ReadStringInto(TableBytes bytes, std::size_t& offset, std::string& out);
// ReadStringInto without bounds checks, for data whose layout was checked before.
void readTextUnchecked(TableBytes bytes, std::size_t& offset, std::string& out);
// Moves past a text without decoding it.
void SkipString(TableBytes bytes, std::size_t& offset);

// Builds table files row by row, value by value, in the reader's layout.
class TableWriter {
public:
    TableWriter& putInt(std::int32_t v) { return putLittleEndian(static_cast<std::uint32_t>(v), 4); }
    TableWriter& putShort(std::int16_t v) { return putLittleEndian(static_cast<std::uint16_t>(v), 2); }
    TableWriter& putByte(std::uint8_t v) { return putLittleEndian(v, 1); }
    TableWriter& putLong(std::int64_t v) { return putLittleEndian(static_cast<std::uint64_t>(v), 8); }
    TableWriter& putFloat(float v);
    TableWriter& putDouble(double v);
    TableWriter& putTime(DateTime v) { return putLong(v.ticks); }
    // Throws TableFormatError for a text over kMaxTableText bytes.
    TableWriter& putString(std::string_view text);
    // A value given as text, the way the table sources hold it: decimal
    // numbers (floats with "."), texts as they are. Throws TableFormatError
    // for a cell that is not a number of the column's kind or range. Derived
    // array columns take no bytes and must be empty.
    TableWriter& putCell(ColumnKind kind, std::string_view text);
    // Raw bytes, for building damaged files in tests.
    TableWriter& putRaw(std::initializer_list<std::uint8_t> raw);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    TableWriter& putLittleEndian(std::uint64_t value, std::size_t width);
    std::vector<std::uint8_t> bytes_;
};

}  // namespace game
