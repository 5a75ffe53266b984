/*
 * Reads a whole file into a byte vector or a string through one shared template, reporting any
 * failure as an empty optional.
 */
#include "engine/base/ReadFile.h"

#include <fstream>

namespace engine {
namespace {

template <class Buffer>
std::optional<Buffer> readWhole(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false and does not throw.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // The stream was opened at its end, so the position is the size. An empty file gives 0 and
    // yields an empty buffer, not nullopt.
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    Buffer buffer(static_cast<std::size_t>(size), {});
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(buffer.data()), size)) return std::nullopt;
    return buffer;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file) {
    return readWhole<std::vector<std::uint8_t>>(file);
}

std::optional<std::string> readFileText(const std::filesystem::path& file) {
    return readWhole<std::string>(file);
}

}  // namespace engine
