#pragma once
// Reply of an upgrade, one-click upgrade or reset.

#include <vector>

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

struct ItemUpgradeBody {
    int gold = 0;  // signed change: a cost, or a reset's refund
    std::vector<Backpack> backpack;
    bool operator==(const ItemUpgradeBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(ItemUpgradeBody);

struct ItemUpgradeData {
    Header header;
    ItemUpgradeBody body;
    bool operator==(const ItemUpgradeData&) const = default;
};
GAME_REPLY_JSON_DECLARE(ItemUpgradeData);

}  // namespace game
