#pragma once
// The status part of every reply. The client never acts on it: any reply that arrives is applied.

#include <string>

#include "protocol/ReplyRecordsFwd.h"

namespace game {

struct Header {
    int code = 0;
    std::string msg;
    std::string time;
    bool operator==(const Header&) const = default;
};
GAME_REPLY_JSON_DECLARE(Header);

}  // namespace game
