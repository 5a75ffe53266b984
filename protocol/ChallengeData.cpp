/*
 * Defines the JSON code for the gold-challenge reply, keeping LevelData's capital L.
 */
#include "protocol/ChallengeData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(ChallengeBody, goldLevel, LevelData)
GAME_REPLY_JSON(ChallengeData, header, body)

}  // namespace game
