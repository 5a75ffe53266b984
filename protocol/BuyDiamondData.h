/*
 * Pairs the reply header with a body holding one reward, and declares the JSON code for both.
 */
#pragma once
// Reply of a gem pack.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

struct BuyDiamondBody {
    Reward reward;
    // Compares member by member, using Reward's own equality.
    bool operator==(const BuyDiamondBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(BuyDiamondBody);

struct BuyDiamondData {
    Header header;
    BuyDiamondBody body;
    bool operator==(const BuyDiamondData&) const = default;
};
GAME_REPLY_JSON_DECLARE(BuyDiamondData);

}  // namespace game
