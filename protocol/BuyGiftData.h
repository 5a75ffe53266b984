/*
 * Wraps a single reward in a body beside the reply header, with JSON code declared for each
 * struct.
 */
#pragma once
// Reply of a gift pack.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

struct BuyGiftBody {
    Reward reward;
    bool operator==(const BuyGiftBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(BuyGiftBody);

struct BuyGiftData {
    Header header;
    BuyGiftBody body;
    // Equal only when header and body both match.
    bool operator==(const BuyGiftData&) const = default;
};
GAME_REPLY_JSON_DECLARE(BuyGiftData);

}  // namespace game
