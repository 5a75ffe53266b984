#pragma once
// Reply of the start of a level.

#include <cstdint>

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"

namespace game {

struct StartGameBody {
    std::int64_t energyTimer = 0;
    bool operator==(const StartGameBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(StartGameBody);

struct StartGameData {
    Header header;
    StartGameBody body;
    bool operator==(const StartGameData&) const = default;
};
GAME_REPLY_JSON_DECLARE(StartGameData);

}  // namespace game
