/*
 * Pairs the common header with a body that holds just the reward. Both types compare member by
 * member, so Header and Reward must be comparable too.
 */
#pragma once
// Reply of a gold-challenge sweep.

#include "account/ReplyRecordsFwd.h"
#include "account/Header.h"
#include "account/Reward.h"

namespace game {

struct SweepGoldLevelBody {
    Reward reward;
    bool operator==(const SweepGoldLevelBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(SweepGoldLevelBody);

struct SweepGoldLevelData {
    Header header;
    SweepGoldLevelBody body;
    bool operator==(const SweepGoldLevelData&) const = default;
};
GAME_REPLY_JSON_DECLARE(SweepGoldLevelData);

}  // namespace game
