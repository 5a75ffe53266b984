/*
 * Supplies the JSON functions for the level-start reply and its body.
 */
#include "protocol/StartGameData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(StartGameBody, energyTimer)
GAME_REPLY_JSON(StartGameData, header, body)

}  // namespace game
