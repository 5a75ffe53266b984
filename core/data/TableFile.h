#pragma once
// Reading a table file "Tabs/<record>" from the asset folder.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

// The file's bytes, or nothing when there is no such file (or it is refused,
// which the resource reader logs).
std::optional<std::vector<std::uint8_t>> readTableFile(std::string_view record);

}  // namespace game
