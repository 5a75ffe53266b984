/*
 * Defines the JSON code for the activity box reply and its body.
 */
#include "protocol/GetActiveAwardData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(GetActiveAwardBody, reward)
GAME_REPLY_JSON(GetActiveAwardData, header, body)

}  // namespace game
