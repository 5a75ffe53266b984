/*
 * Holds the answer in two layers, the shared header and a body whose content is a single reward.
 */
#pragma once
// Reply of the account level-up reward.

#include "account/ReplyRecordsFwd.h"
#include "account/Header.h"
#include "account/Reward.h"

namespace game {

// Equality goes member by member, so two bodies match when their rewards do.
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
