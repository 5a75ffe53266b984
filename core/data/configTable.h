#pragma once
// Holder of a table whose rows are found by the decimal text of their
// OrderId ("14"), for the named constants.

#include <optional>
#include <string>
#include <string_view>

#include "core/data/StaticDataManager.h"
#include "core/data/TableMap.h"

namespace game {

template <class T>
class configTable {
public:
    static inline std::optional<TableMap<std::string, T>> Tables;

    // The row, or nullptr when the table is not loaded or has no such row.
    static const T* Find(std::string_view id) { return Tables ? Tables->find(id) : nullptr; }

    static void LoadBytes(TableBytes bytes) { Tables = StaticDataManager::LoadBytes<std::string, T>(bytes); }
    static bool LoadData(std::string_view fileName) {
        const auto bytes = StaticDataManager::ReadTabFile(fileName);
        if (!bytes) return false;
        LoadBytes(*bytes);
        return true;
    }

    static std::string FullName() { return "Template." + std::string(T::kName); }
};

}  // namespace game
