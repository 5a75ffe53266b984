#pragma once
// The start-up load's heavy steps, run side by side: the tables are
// independent, so each is read and parsed on its own and the results come
// back in table order. Nothing here logs or touches a record type's Tables;
// the caller does both in order, so the outcome and the log are the same
// whatever thread ran what.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/data/RecordType.h"
#include "core/data/TabManager.h"

namespace game {

struct ParseOutcome {
    std::unique_ptr<ParsedTable> table;  // null when the file is damaged
    std::string error;                   // what was wrong with it then
    std::vector<std::string> notes;      // the reader's messages, in order (see TableNotes)
};

std::vector<ParseOutcome> parseTables(std::span<const TabManager::Table> tables);

struct TableFileOutcome {
    bool found = false;         // false when there is no such file
    std::size_t byteCount = 0;  // the file's length
    ParseOutcome parsed;        // of the file, when there is one
};

// Each type's "Tabs/<record>" file, read and parsed by the same task while
// its bytes are still in the cache, and dropped as soon as they are parsed:
// the next table's rows reuse that memory instead of touching fresh pages.
std::vector<TableFileOutcome> loadTableFiles(std::span<const RecordType* const> types);

}  // namespace game
