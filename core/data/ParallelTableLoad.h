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
    std::optional<std::vector<std::uint8_t>> bytes;  // nothing when there is no such file
    ParseOutcome parsed;                             // of the bytes, when there are some
};

// Each type's "Tabs/<record>" file, read and parsed by the same task while
// its bytes are still in the cache.
std::vector<TableFileOutcome> loadTableFiles(std::span<const RecordType* const> types);

}  // namespace game
