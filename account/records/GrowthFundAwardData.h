/*
 * Holds the common header next to a body with the growth-fund reward. Two replies are equal when
 * header and reward both match, as the defaulted comparisons go member by member.
 */
#pragma once
// Reply of a growth-fund reward.

#include "account/records/Header.h"
#include "account/records/ReplyRecordsFwd.h"
#include "account/records/Reward.h"

namespace game {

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
