/*
 * Carries the reward and a list of level records under the common header. The list takes part in
 * equality, so replies with the same records in another order are not equal.
 */
#pragma once
// Reply of the end of a level.

#include <vector>

#include "account/records/Header.h"
#include "account/records/LevelData.h"
#include "account/records/ReplyRecordsFwd.h"
#include "account/records/Reward.h"

namespace game {

struct LevelClearingBody {
    Reward reward;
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
