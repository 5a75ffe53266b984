/*
 * Carries the reward of a gold offer under body, next to the reply header.
 */
#pragma once
// Reply of a gold offer.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

struct BuyGoldBody {
    Reward reward;
    // A member added here takes part in the comparison automatically.
    bool operator==(const BuyGoldBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(BuyGoldBody);

struct BuyGoldData {
    Header header;
    BuyGoldBody body;
    bool operator==(const BuyGoldData&) const = default;
};
GAME_REPLY_JSON_DECLARE(BuyGoldData);

}  // namespace game
