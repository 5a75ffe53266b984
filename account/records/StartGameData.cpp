/*
 * Defines the JSON conversion of a body with just an energy timer, and of its reply.
 */
#include "account/records/StartGameData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(StartGameBody, energyTimer)
GAME_REPLY_JSON(StartGameData, header, body)

}  // namespace game
