/*
 * Compiles CSV text into table bytes and stores them on disk. compileFile reads the source and
 * hands it to compileCsv, which finds the record type, parses the rows, checks the header and then
 * feeds the cells to a TableWriter in column order. The first problem ends the compile with a
 * message that says where it is, and no bytes are returned with it. writeTableFile is a separate
 * step for the caller to take with the finished bytes.
 */
#include "tools/tabc/TableCompiler.h"

#include <fstream>

#include "core/common/Utf8.h"
#include "core/data/RecordType.h"
#include "core/data/TableBytes.h"
#include "engine/base/ReadFile.h"
#include "tools/tabc/CsvReader.h"

namespace game::tabc {
namespace {

std::string at(std::string_view file, int row) {
    return std::string(file) + ": row " + std::to_string(row);
}

std::string at(std::string_view file, int row, std::size_t column, std::string_view name) {
    return at(file, row) + ", column " + std::to_string(column + 1) + " (" + std::string(name) + ")";
}

// A result with a message is a failure and carries empty bytes; success leaves the message unset.
CompileResult failure(std::string message) {
    return {{}, std::move(message)};
}

// Strips spaces only, and is used for header names; data cells keep theirs.
std::string_view trimmedName(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::optional<std::string> checkHeader(const CsvRow& header, const RecordType& type, std::string_view file) {
    const auto& columns = type.columns();
    // Runs to the longer of the two lists, so both missing and surplus columns are caught, with
    // "nothing" standing in for the absent side.
    for (std::size_t i = 0; i < std::max(columns.size(), header.cells.size()); ++i) {
        const std::string_view expected = i < columns.size() ? columns[i].name : "nothing";
        const std::string_view found = i < header.cells.size() ? trimmedName(header.cells[i]) : "nothing";
        if (expected != found) {
            return at(file, header.line, i, expected) + ": the header names \"" + std::string(found) +
                   "\", " + std::string(type.name()) + " expects \"" + std::string(expected) + "\"";
        }
    }
    return std::nullopt;
}

}  // namespace

CompileResult compileCsv(std::string_view record, std::string_view csvText, std::string_view file) {
    const RecordType* type = findRecordType(record);
    if (!type)
        return failure(std::string(file) + ": no record type is named \"" + std::string(record) + "\"");
    std::vector<CsvRow> rows;
    try {
        rows = readCsv(csvText);
    } catch (const CsvError& e) {
        return failure(at(file, e.line()) + ": " + e.what());
    }
    // Blank lines are dropped by the reader, so a text of only blank lines ends here too.
    if (rows.empty()) return failure(at(file, 1) + ": the header row is missing");
    if (auto error = checkHeader(rows.front(), *type, file)) return failure(*error);

    const auto& columns = type->columns();
    TableWriter out;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        if (row.cells.size() != columns.size()) {
            // Points at the first missing or surplus cell. With 5 columns, a row of 3 cells
            // reports column 4 by name, and a row of 7 reports column 6 as beyond the last.
            const std::size_t column = std::min(row.cells.size(), columns.size());
            const std::string_view name = column < columns.size() ? columns[column].name : "beyond the last";
            return failure(at(file, row.line, column, name) + ": the row has " +
                           std::to_string(row.cells.size()) + " cells, the record " +
                           std::to_string(columns.size()) + " columns");
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string& cell = row.cells[c];
            if (!utf8::isValid(cell)) return failure(at(file, row.line, c, columns[c].name) + ": not UTF-8");
            try {
                // The writer's exception knows nothing of the source position, so it is caught per
                // cell and the position added.
                out.putCell(columns[c].kind, cell);
            } catch (const TableFormatError& e) {
                return failure(at(file, row.line, c, columns[c].name) + ": " + e.what());
            }
        }
    }
    return {out.take(), std::nullopt};
}

CompileResult compileFile(const std::filesystem::path& csvPath) {
    const auto text = engine::readFileText(csvPath);
    if (!text) return failure(csvPath.string() + ": cannot be read");
    // The file name without its extension selects the record type: items.csv is compiled as
    // "items".
    return compileCsv(csvPath.stem().string(), *text, csvPath.string());
}

bool writeTableFile(const std::filesystem::path& out, const std::vector<std::uint8_t>& bytes,
                    std::string& error) {
    std::error_code ec;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    // Written beside the target and renamed over it, so a failed write leaves an existing table
    // untouched.
    const std::filesystem::path temp = out.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            error = out.string() + ": cannot be written";
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, out, ec);
    if (ec) {
        // The message must be built before the removal below, which overwrites ec.
        error = out.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace game::tabc
