#include "engine/res/Resources.h"

#include <fstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::filesystem::path& rootPath() {
    static std::filesystem::path path = "assets";
    return path;
}

}  // namespace

void Resources::setRoot(std::filesystem::path root) { rootPath() = std::move(root); }

const std::filesystem::path& Resources::root() { return rootPath(); }

std::optional<std::filesystem::path> Resources::resolve(std::string_view path) {
    const std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    return rootPath() / relative;
}

std::optional<std::vector<std::uint8_t>> Resources::loadBytes(std::string_view path) {
    const auto file = resolve(path);
    if (!file) {
        Log::error("resource path refused: " + std::string(path));
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
    std::ifstream in(*file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    // One read into a buffer of the file's size; tables are read at start-up.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        Log::error("resource read failed: " + std::string(path));
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    auto bytes = loadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Resources::exists(std::string_view path) {
    const auto file = resolve(path);
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
}

}  // namespace engine
