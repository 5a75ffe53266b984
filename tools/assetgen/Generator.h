#pragma once
// Draws and writes every entry of the asset manifest, and lays the pictures
// out on a contact sheet.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/TextPainter.h"

namespace assetgen {

struct Outcome {
    int images = 0;
    int sounds = 0;
    std::vector<std::string> errors;  // "<path>: what went wrong"
};

// The file an entry is written to under the asset folder ("Icons/W001A" gives
// "Icons/W001A.png", a sound ".wav").
std::filesystem::path fileOf(const nlohmann::json& entry);
bool isSound(const nlohmann::json& entry);

// The picture of an image entry; nothing for an unknown kind.
std::optional<Canvas> paint(const nlohmann::json& entry, TextPainter& text);

Outcome generate(const nlohmann::json& manifest, const std::filesystem::path& assets, TextPainter& text);

// One picture of every icon and sprite, grouped by folder, each captioned
// with its path.
bool writeContactSheet(const nlohmann::json& manifest, const std::filesystem::path& assets,
                       const std::filesystem::path& out, TextPainter& text, std::string& error);

}  // namespace assetgen
