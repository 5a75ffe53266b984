/*
 * Maps resource paths to files below one process-wide root folder and reads them whole.
 * loadBytes() and exists() both go through resolve(), which refuses unsuitable paths before the
 * disk is touched, and loadText() builds on loadBytes().
 */
#include "engine/res/Resources.h"

#include "engine/base/Log.h"
#include "engine/base/ReadFile.h"

namespace engine {
namespace {

// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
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
    // Compares whole path components, so "a..b" passes while "a/../b" is refused although it would
    // end up inside the root.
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
    // A missing file returns nothing without a log line, unlike a refused path or a failed read.
    // The error_code overload keeps file system errors from throwing.
    if (!std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
    auto bytes = readFileBytes(*file);
    if (!bytes) Log::error("resource read failed: " + std::string(path));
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
