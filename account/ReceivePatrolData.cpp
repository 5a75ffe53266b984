/*
 * Names the reply JSON members of the patrol reward records.
 */
#include "account/ReceivePatrolData.h"

#include "account/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(receivePatrolBody, patrol, reward)
GAME_REPLY_JSON(ReceivePatrolData, header, body)

}  // namespace game
