/*
 * Defines the JSON conversion of the body's reward and of the header-and-body reply around it.
 */
#include "account/records/LevelUpRewardData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(LevelUpRewardBody, reward)
GAME_REPLY_JSON(LevelUpRewardData, header, body)

}  // namespace game
