#pragma once
// The kinds of column a table record may declare, and their width in a row.

#include <cstddef>
#include <string_view>

namespace game {

enum class ColumnKind {
    Int,        // 4 bytes, little-endian
    Short,      // 2 bytes
    Byte,       // 1 byte, unsigned
    Long,       // 8 bytes
    Float,      // IEEE-754 single
    Double,     // IEEE-754 double
    String,     // 16-bit byte count, then UTF-8
    DateTime,   // 64-bit tick count
    IntArray,   // no bytes: the text before it split at "|"
    IntArray2,  // no bytes: the text before it split at "|" then ","
    Flags8,
    Flags16,
    Flags32,
    Flags64,
};

// Bytes a value takes in a row; a string's length prefix only, derived arrays 0.
constexpr std::size_t fixedWidth(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Byte:
        case ColumnKind::Flags8:
            return 1;
        case ColumnKind::Short:
        case ColumnKind::Flags16:
        case ColumnKind::String:
            return 2;
        case ColumnKind::Int:
        case ColumnKind::Float:
        case ColumnKind::Flags32:
            return 4;
        case ColumnKind::Long:
        case ColumnKind::Double:
        case ColumnKind::DateTime:
        case ColumnKind::Flags64:
            return 8;
        case ColumnKind::IntArray:
        case ColumnKind::IntArray2:
            return 0;
    }
    return 0;
}
// Whether the column has bytes of its own in the file (derived arrays do not).
bool storesBytes(ColumnKind kind);
bool isIntegerKind(ColumnKind kind);
std::string_view columnKindName(ColumnKind kind);

}  // namespace game
