/*
 * Joins a Reward and a list of LevelData records in one body, so a single reply can carry both.
 */
#pragma once
// Reply of the end of a level.

#include <vector>

#include "protocol/Header.h"
#include "protocol/LevelData.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

struct LevelClearingBody {
    Reward reward;
    // A list that is read replaces the old content; null empties it, a missing key leaves it
    // alone.
    std::vector<LevelData> levelData;
    bool operator==(const LevelClearingBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(LevelClearingBody);

struct LevelClearingData {
    Header header;
    LevelClearingBody body;
    bool operator==(const LevelClearingData&) const = default;
};
GAME_REPLY_JSON_DECLARE(LevelClearingData);

}  // namespace game
