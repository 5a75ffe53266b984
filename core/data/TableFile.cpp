/*
 * Maps a record name to its resource under "Tabs/" and returns the loader's result unchanged.
 */
#include "core/data/TableFile.h"

#include <string>

#include "engine/res/Resources.h"

namespace game {

std::optional<std::vector<std::uint8_t>> readTableFile(std::string_view record) {
    return engine::Resources::loadBytes(std::string("Tabs/").append(record));
}

}  // namespace game
