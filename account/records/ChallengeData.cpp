/*
 * Gives the challenge reply's JSON its gold level and level data.
 */
#include "account/records/ChallengeData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(ChallengeBody, goldLevel, LevelData)
GAME_REPLY_JSON(ChallengeData, header, body)

}  // namespace game
