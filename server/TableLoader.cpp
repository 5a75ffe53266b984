#include "server/TableLoader.h"

#include <stdexcept>

namespace game {

ServerTables loadServerTables(const std::filesystem::path& folder) {
    throw std::runtime_error("reading the compiled tables in " + folder.string() + " is not built yet");
}

}  // namespace game
