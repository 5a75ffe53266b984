/*
 * Defines the JSON conversion of the body's reward and of the reply that wraps it.
 */
#include "account/records/NoviceGuideData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(NoviceGuideBody, reward)
GAME_REPLY_JSON(NoviceGuideData, header, body)

}  // namespace game
