/*
 * Answers three questions about a column kind for code that reads or lists tables: whether it has
 * bytes in the file, whether it holds an integer, and what to call it in text. Each function
 * depends on its argument alone.
 */
#include "core/data/ColumnKind.h"

namespace game {

// The two kinds excluded are the ones fixedWidth gives 0; a new derived kind has to be added in
// both places.
bool storesBytes(ColumnKind kind) {
    return kind != ColumnKind::IntArray && kind != ColumnKind::IntArray2;
}

// DateTime counts because it is a 64-bit tick count, and flags because they are bit sets held in
// integers.
bool isIntegerKind(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Int:
        case ColumnKind::Short:
        case ColumnKind::Byte:
        case ColumnKind::Long:
        case ColumnKind::DateTime:
        case ColumnKind::Flags8:
        case ColumnKind::Flags16:
        case ColumnKind::Flags32:
        case ColumnKind::Flags64:
            return true;
        default:
            return false;
    }
}

std::string_view columnKindName(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Int:
            return "int";
        case ColumnKind::Short:
            return "short";
        case ColumnKind::Byte:
            return "byte";
        case ColumnKind::Long:
            return "long";
        case ColumnKind::Float:
            return "float";
        case ColumnKind::Double:
            return "double";
        case ColumnKind::String:
            return "string";
        case ColumnKind::DateTime:
            return "date and time";
        case ColumnKind::IntArray:
            return "int[]";
        case ColumnKind::IntArray2:
            return "int[][]";
        case ColumnKind::Flags8:
            return "flags (8-bit)";
        case ColumnKind::Flags16:
            return "flags (16-bit)";
        case ColumnKind::Flags32:
            return "flags (32-bit)";
        case ColumnKind::Flags64:
            return "flags (64-bit)";
    }
    // Reached only for a value outside the enumerators, such as a bad cast; every declared kind
    // returns above.
    return "?";
}

}  // namespace game
