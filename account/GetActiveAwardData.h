/*
 * Pairs the common reply header with a body holding one reward, and declares both records to the
 * reply JSON code.
 */
#pragma once
// Reply of an activity box.

#include "account/ReplyRecordsFwd.h"
#include "account/Header.h"
#include "account/Reward.h"

namespace game {

// The defaulted comparison needs Reward to be comparable as well.
struct GetActiveAwardBody {
    Reward reward;
    bool operator==(const GetActiveAwardBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(GetActiveAwardBody);

struct GetActiveAwardData {
    Header header;
    GetActiveAwardBody body;
    bool operator==(const GetActiveAwardData&) const = default;
};
GAME_REPLY_JSON_DECLARE(GetActiveAwardData);

}  // namespace game
