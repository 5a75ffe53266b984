#pragma once
// How a record type declares its columns: in declaration order, each a name
// and a member; the kind follows from the member's type. Both the loader and
// the table compiler read these lists, so the file layout cannot drift from
// the records.

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/common/DateTime.h"
#include "core/data/BaseFlags.h"
#include "core/data/ColumnKind.h"
#include "core/data/TableBytes.h"

namespace game {

// Where a row is being read from, and what the derived array columns need.
struct RowCursor {
    TableBytes bytes;
    std::size_t offset = 0;
    std::string_view fullName;                  // "Template.<record>", for messages
    const std::string* previousText = nullptr;  // the column before, when it is text
    int readerIndex = 0;                        // columns with bytes read so far in the row
    int columnIndex = 0;
};

// Fill the derived array columns from the text before them; bad pieces are 0 and logged.
void fillIntArray(std::vector<int>& out, const RowCursor& in);
void fillIntArray2(std::vector<std::vector<int>>& out, const RowCursor& in);

template <class T>
struct Column {
    std::string_view name;
    ColumnKind kind;
    void (*store)(T& row, RowCursor& in);
};

namespace detail {

template <class M>
struct MemberTraits;
template <class C, class F>
struct MemberTraits<F C::*> {
    using Owner = C;
    using Field = F;
};

template <class F>
constexpr ColumnKind kindOf() {
    if constexpr (std::is_same_v<F, std::int32_t>)
        return ColumnKind::Int;
    else if constexpr (std::is_same_v<F, std::int16_t>)
        return ColumnKind::Short;
    else if constexpr (std::is_same_v<F, std::uint8_t>)
        return ColumnKind::Byte;
    else if constexpr (std::is_same_v<F, std::int64_t>)
        return ColumnKind::Long;
    else if constexpr (std::is_same_v<F, float>)
        return ColumnKind::Float;
    else if constexpr (std::is_same_v<F, double>)
        return ColumnKind::Double;
    else if constexpr (std::is_same_v<F, std::string>)
        return ColumnKind::String;
    else if constexpr (std::is_same_v<F, DateTime>)
        return ColumnKind::DateTime;
    else if constexpr (std::is_same_v<F, std::vector<int>>)
        return ColumnKind::IntArray;
    else if constexpr (std::is_same_v<F, std::vector<std::vector<int>>>)
        return ColumnKind::IntArray2;
    else if constexpr (std::is_enum_v<F>)
        return kindOf<std::underlying_type_t<F>>();
    else if constexpr (FlagsColumn<F>) {
        constexpr std::size_t width = sizeof(typename F::flags_type);
        if constexpr (width == 1)
            return ColumnKind::Flags8;
        else if constexpr (width == 2)
            return ColumnKind::Flags16;
        else if constexpr (width == 4)
            return ColumnKind::Flags32;
        else
            return ColumnKind::Flags64;
    } else
        static_assert(sizeof(F) == 0, "a table column must be a number, text, date, int array or flags");
}

// The row reader checks the layout of the whole file before it reads a
// value (StaticDataManager::countRows), so values are read unchecked here.
template <class F>
F readValue(RowCursor& in) {
    if constexpr (std::is_enum_v<F>) {
        return static_cast<F>(readValue<std::underlying_type_t<F>>(in));
    } else if constexpr (std::is_same_v<F, float>) {
        return std::bit_cast<float>(readLittleEndianUnchecked<std::uint32_t>(in.bytes, in.offset));
    } else if constexpr (std::is_same_v<F, double>) {
        return std::bit_cast<double>(readLittleEndianUnchecked<std::uint64_t>(in.bytes, in.offset));
    } else if constexpr (std::is_same_v<F, DateTime>) {
        return {readLittleEndianUnchecked<std::int64_t>(in.bytes, in.offset)};
    } else {
        return readLittleEndianUnchecked<F>(in.bytes, in.offset);
    }
}

template <class T, auto Member>
void storeColumn(T& row, RowCursor& in) {
    using Traits = MemberTraits<decltype(Member)>;
    using Field = typename Traits::Field;
    Field& field = static_cast<typename Traits::Owner&>(row).*Member;
    if constexpr (std::is_same_v<Field, std::string>) {
        readTextUnchecked(in.bytes, in.offset, field);
        ++in.readerIndex;
        in.previousText = &field;
        return;
    } else if constexpr (std::is_same_v<Field, std::vector<int>>) {
        fillIntArray(field, in);
    } else if constexpr (std::is_same_v<Field, std::vector<std::vector<int>>>) {
        fillIntArray2(field, in);
    } else if constexpr (FlagsColumn<Field>) {
        field.Read(in.bytes, in.offset);
    } else {
        field = readValue<Field>(in);
        ++in.readerIndex;
    }
    in.previousText = nullptr;
}

}  // namespace detail

template <class T, auto Member>
constexpr Column<T> columnOf(std::string_view name) {
    using Field = typename detail::MemberTraits<decltype(Member)>::Field;
    return Column<T>{name, detail::kindOf<Field>(), &detail::storeColumn<T, Member>};
}

// A record from one column list, so fields and columns cannot drift apart:
//
//   #define GAME_STATIC_PAPER_DATA(C) C(int, OrderId) C(std::string, PaperName) C(int, PaperId)
//   GAME_RECORD(static_paper_data, GAME_STATIC_PAPER_DATA)
//
// declares the fields in that order and Columns() listing them. Column 0 is
// always the int OrderId, the row key.
#define GAME_TABLE_FIELD(type, field) type field{};
#define GAME_TABLE_COLUMN(type, field) ::game::columnOf<Row, &Row::field>(#field),
#define GAME_TABLE_NAME_AND_COLUMNS(name, LIST)                               \
    static constexpr std::string_view kName = #name;                          \
    static constexpr auto Columns() {                                         \
        using Row = name;                                                     \
        return std::to_array<::game::Column<Row>>({LIST(GAME_TABLE_COLUMN)}); \
    }
#define GAME_RECORD(name, LIST)                 \
    struct name : ::game::baseTable<name> {     \
        LIST(GAME_TABLE_FIELD)                  \
        GAME_TABLE_NAME_AND_COLUMNS(name, LIST) \
    };
// The named constants: rows by the decimal text of OrderId.
#define GAME_CONFIG_RECORD(name, LIST)          \
    struct name : ::game::configTable<name> {   \
        LIST(GAME_TABLE_FIELD)                  \
        GAME_TABLE_NAME_AND_COLUMNS(name, LIST) \
    };
// Several record types with the same columns share a row type Base (declared
// with GAME_TABLE_ROW), each keeping a table of its own.
#define GAME_TABLE_ROW(Base, LIST) \
    struct Base {                  \
        LIST(GAME_TABLE_FIELD)     \
    };
#define GAME_RECORD_OF(name, Base, LIST)          \
    struct name : Base, ::game::baseTable<name> { \
        GAME_TABLE_NAME_AND_COLUMNS(name, LIST)   \
    };

}  // namespace game
