/*
 * Defines the JSON conversion of a one-reward body and its enclosing reply.
 */
#include "account/records/NoviceGuideRewardData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(NoviceGuideRewardBody, reward)
GAME_REPLY_JSON(NoviceGuideRewardData, header, body)

}  // namespace game
