/*
 * Generates JSON reading and writing for the quick-patrol reply and its body.
 */
#include "protocol/ReceiveQuickPatrolData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(receiveQuickPatrolBody, reward)
GAME_REPLY_JSON(ReceiveQuickPatrolData, header, body)

}  // namespace game
