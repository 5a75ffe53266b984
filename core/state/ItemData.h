#pragma once
// A chapter's cell data in the lobby's carousel; PlayerData::AllLevelMap holds
// one per chapter (element n - 1 for chapter n). The lobby fills it.

#include <string>
#include <utility>
#include <vector>

namespace game {

struct ItemData {
    ItemData() = default;
    // A record with only its box states (lists of records written out).
    ItemData(std::vector<std::string> boxes)
        : box(std::move(boxes)) {}  // NOLINT(google-explicit-constructor)

    // Flags of the chapter's three reward boxes: "0" not yet reached, "1"
    // reached and not claimed, "2" claimed.
    std::vector<std::string> box;
    int LevelId = 0;            // chapter number, 1 to 20
    std::string LevelName;      // the chapter's English name
    bool IsLock = false;        // true when the chapter is open to play (LevelId <= LockLevelCount)
    bool IsGameResult = false;  // the chapter has been won
    int Record = 0;             // longest survival in the chapter, seconds
};

}  // namespace game
