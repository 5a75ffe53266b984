#pragma once
// Fills the server's table rows from the compiled game tables in a folder.

#include "server/ServerTables.h"

#include <filesystem>

namespace game {

// Throws std::runtime_error when a table the rules need cannot be read.
ServerTables loadServerTables(const std::filesystem::path& folder);

}  // namespace game
