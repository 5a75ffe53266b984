/*
 * Lists the fields in the JSON form of the active-award reply.
 */
#include "account/records/GetActiveAwardData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(GetActiveAwardBody, reward)
GAME_REPLY_JSON(GetActiveAwardData, header, body)

}  // namespace game
