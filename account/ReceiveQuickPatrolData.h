/*
 * Models the answer as the shared header beside a body with one reward, both declared for reply
 * JSON.
 */
#pragma once
// Reply of a quick patrol.

#include "account/ReplyRecordsFwd.h"
#include "account/Header.h"
#include "account/Reward.h"

namespace game {

// Defaulted equality compares the reward, which must therefore be comparable itself.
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
