/*
 * Holds the status header and a body whose single member is the Reward.
 */
#pragma once
// Reply of the account level-up reward.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

struct LevelUpRewardBody {
    Reward reward;
    bool operator==(const LevelUpRewardBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(LevelUpRewardBody);

// Equality includes the header, so equal rewards with different times compare unequal.
struct LevelUpRewardData {
    Header header;
    LevelUpRewardBody body;
    bool operator==(const LevelUpRewardData&) const = default;
};
GAME_REPLY_JSON_DECLARE(LevelUpRewardData);

}  // namespace game
