/*
 * Models the reply to a crate draw: a header, and a body that pairs the shared Reward record with
 * the guarantee counter sent beside it.
 */
#pragma once
// Reply of a supply-crate draw.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

struct SupplyBody {
    Reward reward;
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
