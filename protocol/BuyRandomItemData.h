/*
 * Holds the reply header and, one level down in the body, the reward of a daily good.
 */
#pragma once
// Reply of a daily good.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

struct BuyRandomItemBody {
    Reward reward;
    bool operator==(const BuyRandomItemBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(BuyRandomItemBody);

struct BuyRandomItemData {
    Header header;
    BuyRandomItemBody body;
    // Two replies with equal rewards still differ when their headers do.
    bool operator==(const BuyRandomItemData&) const = default;
};
GAME_REPLY_JSON_DECLARE(BuyRandomItemData);

}  // namespace game
