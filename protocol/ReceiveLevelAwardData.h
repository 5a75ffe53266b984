/*
 * Keeps the Reward one level down, under body, apart from the status header.
 */
#pragma once
// Reply of a chapter reward box.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

// An empty JSON object is accepted and leaves the Reward at its defaults.
struct receiveLevelAwardBody {
    Reward reward;
    bool operator==(const receiveLevelAwardBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(receiveLevelAwardBody);

struct ReceiveLevelAwardData {
    Header header;
    receiveLevelAwardBody body;
    bool operator==(const ReceiveLevelAwardData&) const = default;
};
GAME_REPLY_JSON_DECLARE(ReceiveLevelAwardData);

}  // namespace game
