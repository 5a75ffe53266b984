/*
 * Holds a header and a body made of a reward and one number, with JSON conversion declared for
 * both.
 */
#pragma once
// Reply of a supply-crate draw.

#include "account/records/Header.h"
#include "account/records/ReplyRecordsFwd.h"
#include "account/records/Reward.h"

namespace game {

struct SupplyBody {
    Reward reward;
    // The initial 0 gives a default-built body a defined value for operator== to read.
    int supplyCrateGuarantee = 0;
    bool operator==(const SupplyBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(SupplyBody);

struct SupplyData {
    Header header;
    SupplyBody body;
    bool operator==(const SupplyData&) const = default;
};
GAME_REPLY_JSON_DECLARE(SupplyData);

}  // namespace game
