/*
 * Combines the Reward with a Patrol record of the same type the patrol state reply uses.
 */
#pragma once
// Reply of collecting the patrol.

#include "protocol/Header.h"
#include "protocol/PatrolData.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

struct receivePatrolBody {
    // Its quick-patrol sibling is not part of this body; such a key would be skipped.
    Patrol patrol;
    Reward reward;
    bool operator==(const receivePatrolBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(receivePatrolBody);

struct ReceivePatrolData {
    Header header;
    receivePatrolBody body;
    bool operator==(const ReceivePatrolData&) const = default;
};
GAME_REPLY_JSON_DECLARE(ReceivePatrolData);

}  // namespace game
