/*
 * Names the reply JSON members of the level-up reward records.
 */
#include "account/LevelUpRewardData.h"

#include "account/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(LevelUpRewardBody, reward)
GAME_REPLY_JSON(LevelUpRewardData, header, body)

}  // namespace game
