#pragma once
// The row reader: turns a table file into a TableMap by the record's column
// list, and loads single record types from their resource.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/TableMap.h"
#include "core/data/TableSchema.h"

namespace game {

class StaticDataManager {
public:
    // Every row of the file; the first row with a key wins. Throws
    // TableFormatError when a row runs past the end (nothing is kept then).
    template <class K, class T>
    static TableMap<K, T> LoadBytes(TableBytes bytes);

    // "Tabs/<fileName>" as bytes; logs "read: <fileName>", and the error
    // "<fileName> not exist" when there is no such resource.
    static std::optional<std::vector<std::uint8_t>> ReadTabFile(std::string_view fileName);

    // Loads one record type from "Tabs/<fileName>" (its own name by default);
    // a damaged file is logged. Whether the table is loaded afterwards.
    template <class T>
    static bool Init(std::string_view fileName = {});

    // Rows in the data, checking every length first. Throws TableFormatError.
    static std::size_t countRows(TableBytes bytes, std::span<const ColumnKind> kinds);

private:
    static void logInit(std::string_view typeName, std::string_view fileName);
    static void logInitError(std::string_view typeName, std::string_view error);
};

template <class K, class T>
TableMap<K, T> StaticDataManager::LoadBytes(TableBytes bytes) {
    // Known at compile time, so each row is read by straight-line code.
    static constexpr auto columns = T::Columns();
    static constexpr auto kinds = [] {
        std::array<ColumnKind, columns.size()> k{};
        for (std::size_t i = 0; i < k.size(); ++i) k[i] = columns[i].kind;
        return k;
    }();
    static const std::string fullName = T::FullName();

    TableMap<K, T> table;
    // Checks every length, so the values below are read unchecked.
    table.reserve(countRows(bytes, kinds));
    RowCursor in{bytes, 0, fullName};
    const auto readRow = [&]<std::size_t... I>(T & row, std::index_sequence<I...>) {
        ((in.columnIndex = static_cast<int>(I), columns[I].store(row, in)), ...);
    };
    while (in.offset < bytes.size()) {
        T& row = table.beginRow();
        in.previousText = nullptr;
        in.readerIndex = 0;
        readRow(row, std::make_index_sequence<columns.size()>{});
        if constexpr (std::is_same_v<K, std::string>) {
            table.commitRow(std::to_string(row.OrderId));
        } else {
            table.commitRow(row.OrderId);
        }
    }
    return table;
}

template <class T>
bool StaticDataManager::Init(std::string_view fileName) {
    const std::string_view file = fileName.empty() ? T::kName : fileName;
    logInit(T::kName, file);
    try {
        return T::LoadData(file);
    } catch (const std::exception& e) {
        logInitError(T::kName, e.what());
        return false;
    }
}

}  // namespace game
