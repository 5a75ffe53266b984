#pragma once
// Compiles the CSV source of one record type into its binary table file,
// using the same column registrations the game loads with.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::tabc {

struct CompileResult {
    std::vector<std::uint8_t> bytes;
    // Set when the table cannot be compiled: "<file>: row R, column C (Name): what".
    std::optional<std::string> error;
};

// The record type is named by `record`; `file` only labels the messages.
CompileResult compileCsv(std::string_view record, std::string_view csvText, std::string_view file);

// Reads <record>.csv (the record type is the file's stem).
CompileResult compileFile(const std::filesystem::path& csvPath);

// Writes the file whole or not at all (temporary file, then rename).
bool writeTableFile(const std::filesystem::path& out, const std::vector<std::uint8_t>& bytes,
                    std::string& error);

}  // namespace game::tabc
