/*
 * Groups the shared reply header with the reward body, and gives both records equality and a JSON
 * declaration.
 */
#pragma once
// Reply of a tutorial pick.

#include "account/ReplyRecordsFwd.h"
#include "account/Header.h"
#include "account/Reward.h"

namespace game {

// The reward sits one level down, under the reply's body.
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
