/*
 * Defines the JSON conversion of a body with patrol and reward, and of its reply.
 */
#include "account/records/ReceivePatrolData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(receivePatrolBody, patrol, reward)
GAME_REPLY_JSON(ReceivePatrolData, header, body)

}  // namespace game
