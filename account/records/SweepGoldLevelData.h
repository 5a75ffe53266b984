/*
 * Joins the common header to a body with one reward. The defaulted comparisons include all fields,
 * so a field added later takes part in equality without further code.
 */
#pragma once
// Reply of a gold-challenge sweep.

#include "account/records/Header.h"
#include "account/records/ReplyRecordsFwd.h"
#include "account/records/Reward.h"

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
