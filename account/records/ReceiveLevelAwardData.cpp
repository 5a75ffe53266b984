/*
 * Defines the JSON conversion of a body with one reward and of its reply.
 */
#include "account/records/ReceiveLevelAwardData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(receiveLevelAwardBody, reward)
GAME_REPLY_JSON(ReceiveLevelAwardData, header, body)

}  // namespace game
