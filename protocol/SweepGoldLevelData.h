/*
 * Models the reply to a sweep: a header, and a body whose one member is the shared Reward record,
 * so the reward sits one level below the body.
 */
#pragma once
// Reply of a gold-challenge sweep.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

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
