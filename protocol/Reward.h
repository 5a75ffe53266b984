#pragma once
// What an operation gives, and one inventory entry; both travel to every panel that shows rewards.

#include <string>
#include <vector>

#include "protocol/ReplyRecordsFwd.h"

namespace game {

struct Backpack {
    int id = 0;          // the server's id of the entry
    std::string itemId;  // item id text; a character's begins with C
    int type = 0;        // 1 character, 2 equipment, 3 drawing, 4 experience bottle
    int subtype = 0;     // slot: 1 character, 2..6 gear; for drawings the gear slot served
    int quality = 0;
    int lv = 0;
    int amount = 0;  // for drawings and bottles in a reply: the new total
    int status = 0;  // 2 in use, 1 not
    bool operator==(const Backpack&) const = default;
};
GAME_REPLY_JSON_DECLARE(Backpack);

struct Reward {
    int gold = 0;
    int diamond = 0;
    int energy = 0;
    int exp = 0;
    int resurrection = 0;
    int gene = 0;
    int whiteSheepKey = 0;
    int blackSheepKey = 0;
    std::vector<Backpack> backpack;
    bool operator==(const Reward&) const = default;
};
GAME_REPLY_JSON_DECLARE(Reward);

}  // namespace game
