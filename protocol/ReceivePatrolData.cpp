/*
 * Generates JSON code for a reply pairing a patrol record with a reward.
 */
#include "protocol/ReceivePatrolData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(receivePatrolBody, patrol, reward)
GAME_REPLY_JSON(ReceivePatrolData, header, body)

}  // namespace game
