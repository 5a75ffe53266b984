/*
 * Parses tables on worker threads and hands back one outcome per table, at the index of its input.
 * Both entry points share parseOne, which turns a failed parse into text, and both return only
 * once every table is done.
 */
#include "core/data/ParallelTableLoad.h"

#include <exception>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

#include "core/data/TableFile.h"
#include "core/data/TableNotes.h"

namespace game {
namespace {

// One task per table: 69 tables of very different sizes balance well over
// the workers only when no two of them are bundled into one task, which the
// default partitioner does.
template <class Body>
void forEachIndex(std::size_t count, const Body& body) {
    // Grain size 1 with the simple partitioner splits the range down to single indices.
    tbb::parallel_for(
        tbb::blocked_range<std::size_t>(0, count, 1),
        [&](const tbb::blocked_range<std::size_t>& range) {
            for (std::size_t i = range.begin(); i != range.end(); ++i) body(i);
        },
        tbb::simple_partitioner());
}

ParseOutcome parseOne(const RecordType& type, TableBytes bytes) {
    ParseOutcome outcome;
    // Has to exist before the parse starts, so that it can gather the reader's messages.
    TableNotes notes;
    try {
        outcome.table = type.parse(bytes);
    } catch (const std::exception& e) {
        // Catching here keeps one damaged table from cancelling the whole loop; its notes are
        // still collected below.
        outcome.error = e.what();
    }
    outcome.notes = notes.take();
    return outcome;
}

}  // namespace

std::vector<ParseOutcome> parseTables(std::span<const TabManager::Table> tables) {
    // Sized up front: each task writes only its own slot, so no lock is needed.
    std::vector<ParseOutcome> outcomes(tables.size());
    forEachIndex(tables.size(),
                 [&](std::size_t i) { outcomes[i] = parseOne(*tables[i].type, tables[i].data); });
    return outcomes;
}

std::vector<TableFileOutcome> loadTableFiles(std::span<const RecordType* const> types) {
    std::vector<TableFileOutcome> outcomes(types.size());
    forEachIndex(types.size(), [&](std::size_t i) {
        TableFileOutcome& outcome = outcomes[i];
        const std::optional<std::vector<std::uint8_t>> bytes = readTableFile(types[i]->name());
        // Leaves the outcome at its defaults, with found false, and ends this index only.
        if (!bytes) return;
        outcome.found = true;
        outcome.byteCount = bytes->size();
        outcome.parsed = parseOne(*types[i], *bytes);
    });
    return outcomes;
}

}  // namespace game
