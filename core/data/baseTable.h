#pragma once
// Holder of one record type's table, rows by their integer OrderId. Each
// record type T derives from baseTable<T> and so has its own Tables, unset
// until the table is loaded and never changed afterwards.

#include <optional>
#include <string>
#include <string_view>

#include "core/common/GameDebug.h"
#include "core/data/StaticDataManager.h"
#include "core/data/TableMap.h"

namespace game {

template <class T>
class baseTable {
public:
    static inline std::optional<TableMap<int, T>> Tables;

    // The row, or nullptr when the table is not loaded or has no such row
    // (0 is never a row: lookups answer 0 for "none").
    static const T* Find(int id) { return Tables ? Tables->find(id) : nullptr; }

    // Like Find, but logs: a table not loaded yet is loaded from its file, and
    // with printError a missing row is reported.
    static const T* GetTable(int id, bool printError = true);

    // Throws TableFormatError on a damaged file, leaving Tables as it was.
    static void LoadBytes(TableBytes bytes) { Tables = StaticDataManager::LoadBytes<int, T>(bytes); }
    // False when there is no such file.
    static bool LoadData(std::string_view fileName) {
        const auto bytes = StaticDataManager::ReadTabFile(fileName);
        if (!bytes) return false;
        LoadBytes(*bytes);
        return true;
    }

    static std::string FullName() { return "Template." + std::string(T::kName); }
};

template <class T>
const T* baseTable<T>::GetTable(int id, bool printError) {
    if (!Tables) {
        GameDebug::LogError(FullName() + " no tables");
        StaticDataManager::Init<T>();
        if (!Tables) return nullptr;
    }
    if (const T* row = Tables->find(id)) return row;
    if (printError) GameDebug::LogError(std::string(T::kName) + "表未包含ID" + std::to_string(id));
    return nullptr;
}

}  // namespace game
