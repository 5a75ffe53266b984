/*
 * Defines the JSON conversion of a reward-only body and of the reply that holds it.
 */
#include "account/records/ReceiveQuickPatrolData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(receiveQuickPatrolBody, reward)
GAME_REPLY_JSON(ReceiveQuickPatrolData, header, body)

}  // namespace game
