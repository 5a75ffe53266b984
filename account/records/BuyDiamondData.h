/*
 * Wraps the reward of a gem pack together with the common header. Equality is by value throughout,
 * which needs Header and Reward to define it.
 */
#pragma once
// Reply of a gem pack.

#include "account/records/Header.h"
#include "account/records/ReplyRecordsFwd.h"
#include "account/records/Reward.h"

namespace game {

struct BuyDiamondBody {
    Reward reward;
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
