/*
 * Carries a Reward under body and no patrol state, unlike the reply to collecting.
 */
#pragma once
// Reply of a quick patrol.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

// Keys without a member here, such as "patrol", are skipped on reading.
struct receiveQuickPatrolBody {
    Reward reward;
    bool operator==(const receiveQuickPatrolBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(receiveQuickPatrolBody);

struct ReceiveQuickPatrolData {
    Header header;
    receiveQuickPatrolBody body;
    bool operator==(const ReceiveQuickPatrolData&) const = default;
};
GAME_REPLY_JSON_DECLARE(ReceiveQuickPatrolData);

}  // namespace game
