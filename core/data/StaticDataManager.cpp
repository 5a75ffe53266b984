#include "core/data/StaticDataManager.h"

#include "core/common/GameDebug.h"
#include "core/data/TableFile.h"

namespace game {

std::optional<std::vector<std::uint8_t>> StaticDataManager::ReadTabFile(std::string_view fileName) {
    GameDebug::LogShowy(std::string("read: ").append(fileName), LogKind::MainThread);
    auto bytes = readTableFile(fileName);
    if (!bytes) GameDebug::LogError(std::string(fileName).append(" not exist"));
    return bytes;
}

namespace {

// A row's bytes as runs of fixed width, each but the last ending in a text
// (its length prefix counted in the run): one bounds check per run instead
// of one per column.
struct RowRun {
    std::size_t fixed = 0;
    bool text = false;
};

std::vector<RowRun> runsOf(std::span<const ColumnKind> kinds) {
    std::vector<RowRun> runs(1);
    for (ColumnKind kind : kinds) {
        runs.back().fixed += fixedWidth(kind);
        if (kind == ColumnKind::String) {
            runs.back().text = true;
            runs.emplace_back();
        }
    }
    return runs;
}

// Past one row by runs; false, leaving offset alone, when something does not fit.
bool skipRowByRuns(TableBytes bytes, std::size_t& offset, std::span<const RowRun> runs) {
    std::size_t at = offset;
    for (const RowRun& run : runs) {
        if (bytes.size() - at < run.fixed) return false;
        at += run.fixed;
        if (run.text) {
            std::size_t prefix = at - 2;
            const std::size_t length = readLittleEndian<std::uint16_t>(bytes, prefix);
            if (bytes.size() - at < length) return false;
            at += length;
        }
    }
    offset = at;
    return true;
}

// Past one row column by column, throwing for the first value that does not fit.
void skipRowByColumns(TableBytes bytes, std::size_t& offset, std::span<const ColumnKind> kinds) {
    for (ColumnKind kind : kinds) {
        if (kind == ColumnKind::String) {
            SkipString(bytes, offset);
        } else {
            requireBytes(bytes, offset, fixedWidth(kind));
            offset += fixedWidth(kind);
        }
    }
}

}  // namespace

std::size_t StaticDataManager::countRows(TableBytes bytes, std::span<const ColumnKind> kinds) {
    std::size_t rowWidth = 0;
    for (ColumnKind kind : kinds) rowWidth += fixedWidth(kind);
    if (rowWidth == 0 && !bytes.empty())
        throw TableFormatError("a record without stored columns cannot be read");
    const std::vector<RowRun> runs = runsOf(kinds);
    std::size_t rows = 0;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        // The column walk only for a row that does not fit, to name the value.
        if (!skipRowByRuns(bytes, offset, runs)) skipRowByColumns(bytes, offset, kinds);
        ++rows;
    }
    return rows;
}

void StaticDataManager::logInit(std::string_view typeName, std::string_view fileName) {
    GameDebug::LogShowy(std::string("加载表").append(typeName).append(" <<< ").append(fileName),
                        LogKind::MainThread);
}

void StaticDataManager::logInitError(std::string_view typeName, std::string_view error) {
    GameDebug::LogShowy(std::string("错误在").append(typeName).append("\n").append(error),
                        LogKind::MainThread);
}

}  // namespace game
