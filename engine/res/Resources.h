#pragma once
// Game assets by resource path ("Tabs/static_gear_data", "Sprite/icon.png"),
// read from one asset folder. The folder is a setting; tests point it at a
// fixture folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    static void setRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    // The file's bytes, or nothing when the path is missing or unsafe.
    static std::optional<std::vector<std::uint8_t>> loadBytes(std::string_view path);
    static std::optional<std::string> loadText(std::string_view path);
    static bool exists(std::string_view path);

    // The file a resource path names, or nothing when the path would leave the
    // asset folder (absolute, or climbing with "..").
    static std::optional<std::filesystem::path> resolve(std::string_view path);
};

}  // namespace engine
