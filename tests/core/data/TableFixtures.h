/*
 * Lets table tests use the same byte format and the same folder lookup as the game. rowsOf turns
 * named text cells into the bytes of a table file, and AssetDir supplies the folder that such
 * bytes are written to and read from while it lives.
 */
#pragma once
// Test helpers: a throw-away asset folder for "Tabs/" files, and rows of any
// record type written from text cells (columns not given are 0 or empty).

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/data/RecordType.h"
#include "core/data/TabManager.h"
#include "core/data/TableBytes.h"
#include "engine/res/Resources.h"

namespace game::testing {

using Cells = std::map<std::string, std::string>;

// Walks the columns in their declared order, so the order of the cells does not matter. The record
// must be a registered one, and a cell whose name matches no column is ignored without notice.
inline std::vector<std::uint8_t> rowsOf(std::string_view record, const std::vector<Cells>& rows) {
    const RecordType* type = findRecordType(record);
    TableWriter out;
    for (const Cells& cells : rows) {
        for (const ColumnInfo& column : type->columns()) {
            const auto it = cells.find(std::string(column.name));
            // Kinds that store no bytes of their own default to an empty text like strings do; the
            // others need a number to parse, hence "0".
            const bool text = column.kind == ColumnKind::String || !storesBytes(column.kind);
            out.putCell(column.kind, it != cells.end() ? it->second : (text ? "" : "0"));
        }
    }
    return out.take();
}

// Redirects the process-wide resource root for as long as it lives. Nested instances must end in
// reverse order to restore the right root. Copying is off because two destructors would delete the
// same folder.
class AssetDir {
public:
    AssetDir() : saved_(engine::Resources::root()) {
        // The process id separates test programs running at once, the counter separates instances
        // within one program.
        dir_ = std::filesystem::temp_directory_path() /
               ("tables_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
        std::filesystem::create_directories(dir_ / "Tabs");
        engine::Resources::setRoot(dir_);
    }
    ~AssetDir() {
        engine::Resources::setRoot(saved_);
        // The overload with an error code reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    AssetDir(const AssetDir&) = delete;
    AssetDir& operator=(const AssetDir&) = delete;

    void write(std::string_view record, const std::vector<std::uint8_t>& bytes) const {
        // Opening truncates, so writing the same record again replaces its file.
        std::ofstream out(dir_ / "Tabs" / std::string(record), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void remove(std::string_view record) const {
        std::filesystem::remove(dir_ / "Tabs" / std::string(record));
    }
    const std::filesystem::path& path() const { return dir_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path dir_;
    std::filesystem::path saved_;
};

}  // namespace game::testing
