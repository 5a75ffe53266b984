#pragma once
// Reply of the growth-fund state and of a tier unlock.

#include <optional>
#include <vector>

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"

namespace game {

struct GrowthFund {
    std::vector<int> firstAward;
    std::optional<std::vector<int>> secondAward;  // present only once the tier is unlocked
    std::optional<std::vector<int>> thirdAward;   // present only once the tier is unlocked
    bool operator==(const GrowthFund&) const = default;
};
GAME_REPLY_JSON_DECLARE(GrowthFund);

struct GrowthFundBody {
    GrowthFund growthFund;
    bool operator==(const GrowthFundBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(GrowthFundBody);

struct GrowthFundData {
    Header header;
    GrowthFundBody body;
    bool operator==(const GrowthFundData&) const = default;
};
GAME_REPLY_JSON_DECLARE(GrowthFundData);

}  // namespace game
