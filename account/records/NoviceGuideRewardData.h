/*
 * Combines a header with a body that carries one reward. Equality covers both parts, and a field
 * added to either struct must also be named in the .cpp to be converted.
 */
#pragma once
// Reply of a tutorial pick.

#include "account/records/Header.h"
#include "account/records/ReplyRecordsFwd.h"
#include "account/records/Reward.h"

namespace game {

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
