#pragma once
// A chapter's cell data in the lobby's carousel; PlayerData::AllLevelMap holds
// one per chapter (element n - 1 for chapter n). The lobby fills it.

#include <string>
#include <vector>

namespace game {

struct ItemData {
    // Flags of the chapter's three reward boxes: "0" not yet reached, "1"
    // reached and not claimed, "2" claimed.
    std::vector<std::string> box;
};

}  // namespace game
