#pragma once
// Reply of the gold-challenge state.

#include <vector>

#include "protocol/Header.h"
#include "protocol/LevelData.h"
#include "protocol/ReplyRecordsFwd.h"

namespace game {

struct ChallengeBody {
    int goldLevel = 0;                         // attempts left
    std::vector<::game::LevelData> LevelData;  // capital L on the wire
    bool operator==(const ChallengeBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(ChallengeBody);

struct ChallengeData {
    Header header;
    ChallengeBody body;
    bool operator==(const ChallengeData&) const = default;
};
GAME_REPLY_JSON_DECLARE(ChallengeData);

}  // namespace game
