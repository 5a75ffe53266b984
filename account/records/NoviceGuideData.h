/*
 * Holds a header and a body with one reward, as value types with memberwise equality. The .cpp
 * lists the fields that take part in the JSON conversion declared here.
 */
#pragma once
// Reply of a finished tutorial step.

#include "account/records/Header.h"
#include "account/records/ReplyRecordsFwd.h"
#include "account/records/Reward.h"

namespace game {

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
