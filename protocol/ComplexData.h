/*
 * Nests a merge's result two levels below the reply: body, then complex, which holds the gold, the
 * backpack entries and the used-up ids.
 */
#pragma once
// Reply of a merge.

#include <vector>

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

struct Complex {
    int gold = 0;
    std::vector<Backpack> backpack;
    std::vector<int> consumeItem;  // ids of the entries used up
    // The lists compare in order, so the same entries in another order are not equal.
    bool operator==(const Complex&) const = default;
};
GAME_REPLY_JSON_DECLARE(Complex);

struct ComplexBody {
    Complex complex;
    bool operator==(const ComplexBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(ComplexBody);

struct ComplexData {
    Header header;
    ComplexBody body;
    bool operator==(const ComplexData&) const = default;
};
GAME_REPLY_JSON_DECLARE(ComplexData);

}  // namespace game
