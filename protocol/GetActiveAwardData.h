/*
 * Delivers an activity box's reward in the body, beside the reply header.
 */
#pragma once
// Reply of an activity box.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

struct GetActiveAwardBody {
    // Not optional, unlike the reward of a task reply, so the struct cannot show that it was
    // absent.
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
