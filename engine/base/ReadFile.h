#pragma once
// The one way the code reads a whole file: one read into a buffer of the
// file's size. Nothing is logged here; the caller knows what the file is for.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The file's bytes, or nothing when it is missing, not a regular file or
// cannot be read to its end.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file);
std::optional<std::string> readFileText(const std::filesystem::path& file);

}  // namespace engine
