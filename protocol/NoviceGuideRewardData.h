/*
 * Has the same shape as the tutorial-step reply, a Reward under body, but as types of its own.
 */
#pragma once
// Reply of a tutorial pick.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

// Separate types let this reply gain members without changing the other one.
struct NoviceGuideRewardBody {
    Reward reward;
    bool operator==(const NoviceGuideRewardBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(NoviceGuideRewardBody);

struct NoviceGuideRewardData {
    Header header;
    NoviceGuideRewardBody body;
    bool operator==(const NoviceGuideRewardData&) const = default;
};
GAME_REPLY_JSON_DECLARE(NoviceGuideRewardData);

}  // namespace game
