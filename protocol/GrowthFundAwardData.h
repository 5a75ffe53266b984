/*
 * Wraps one Reward in a body beside the status header, the nesting the JSON reply has.
 */
#pragma once
// Reply of a growth-fund reward.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

// A missing or null "reward" key leaves a default Reward, not an error.
struct GrowthFundAwardBody {
    Reward reward;
    bool operator==(const GrowthFundAwardBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(GrowthFundAwardBody);

struct GrowthFundAwardData {
    Header header;
    GrowthFundAwardBody body;
    bool operator==(const GrowthFundAwardData&) const = default;
};
GAME_REPLY_JSON_DECLARE(GrowthFundAwardData);

}  // namespace game
