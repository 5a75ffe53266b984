#include "core/data/TableFile.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/res/Resources.h"

namespace game {

// The tables are most of the bytes read at start-up: one read into a buffer
// of the file's size instead of the resource reader's byte-wise copy.
std::optional<std::vector<std::uint8_t>> readTableFile(std::string_view record) {
    const std::string resource = std::string("Tabs/").append(record);
    const auto path = engine::Resources::resolve(resource);
    std::error_code ec;
    const std::uintmax_t size = path ? std::filesystem::file_size(*path, ec) : 0;
    // Missing, refused or not a plain file: the resource reader answers (and logs).
    if (!path || ec) return engine::Resources::loadBytes(resource);

    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));  // the file may have shrunk meanwhile
    return bytes;
}

}  // namespace game
