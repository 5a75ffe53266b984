/*
 * Generates JSON reading and writing for the level-up reply and its body.
 */
#include "protocol/LevelUpRewardData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(LevelUpRewardBody, reward)
GAME_REPLY_JSON(LevelUpRewardData, header, body)

}  // namespace game
