#pragma once
// One played level.

#include <string>

#include "protocol/ReplyRecordsFwd.h"

namespace game {

struct LevelData {
    int level = 0;
    int gameResult = 0;
    int survivalTime = 0;  // best survival time in seconds
    std::string box;       // the three chapter boxes' states at characters 1, 3 and 5, e.g. "[0,1,2]"
    bool operator==(const LevelData&) const = default;
};
GAME_REPLY_JSON_DECLARE(LevelData);

}  // namespace game
