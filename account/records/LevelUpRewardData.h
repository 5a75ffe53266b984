/*
 * Pairs the common reply header with a body that holds a single reward. Both structs compare field
 * by field, and their JSON conversion is declared here and defined in the .cpp.
 */
#pragma once
// Reply of the account level-up reward.

#include "account/records/Header.h"
#include "account/records/ReplyRecordsFwd.h"
#include "account/records/Reward.h"

namespace game {

struct LevelUpRewardBody {
    Reward reward;
    bool operator==(const LevelUpRewardBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(LevelUpRewardBody);

struct LevelUpRewardData {
    Header header;
    LevelUpRewardBody body;
    bool operator==(const LevelUpRewardData&) const = default;
};
GAME_REPLY_JSON_DECLARE(LevelUpRewardData);

}  // namespace game
