/*
 * Places one Reward under body, next to the status header.
 */
#pragma once
// Reply of a finished tutorial step.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"

namespace game {

// A body of null reads as a default body, while a text or number there is an error.
struct NoviceGuideBody {
    Reward reward;
    bool operator==(const NoviceGuideBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(NoviceGuideBody);

struct NoviceGuideData {
    Header header;
    NoviceGuideBody body;
    bool operator==(const NoviceGuideData&) const = default;
};
GAME_REPLY_JSON_DECLARE(NoviceGuideData);

}  // namespace game
