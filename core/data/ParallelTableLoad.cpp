#include "core/data/ParallelTableLoad.h"

#include <exception>

#include <tbb/parallel_for.h>

#include "core/data/TableFile.h"
#include "core/data/TableNotes.h"

namespace game {
namespace {

// One task per table (grain 1): 69 tables of very different sizes balance
// well over the workers.
template <class Body>
void forEachIndex(std::size_t count, const Body& body) {
    tbb::parallel_for(std::size_t{0}, count, body);
}

ParseOutcome parseOne(const TabManager::Table& table) {
    ParseOutcome outcome;
    TableNotes notes;
    try {
        outcome.table = table.type->parse(table.data);
    } catch (const std::exception& e) {
        outcome.error = e.what();
    }
    outcome.notes = notes.take();
    return outcome;
}

}  // namespace

std::vector<std::optional<std::vector<std::uint8_t>>> readTableFiles(
    std::span<const RecordType* const> types) {
    std::vector<std::optional<std::vector<std::uint8_t>>> files(types.size());
    forEachIndex(types.size(), [&](std::size_t i) { files[i] = readTableFile(types[i]->name()); });
    return files;
}

std::vector<ParseOutcome> parseTables(std::span<const TabManager::Table> tables) {
    std::vector<ParseOutcome> outcomes(tables.size());
    forEachIndex(tables.size(), [&](std::size_t i) { outcomes[i] = parseOne(tables[i]); });
    return outcomes;
}

}  // namespace game
