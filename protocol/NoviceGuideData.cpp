/*
 * Generates JSON reading and writing for the tutorial-step reply and its body.
 */
#include "protocol/NoviceGuideData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(NoviceGuideBody, reward)
GAME_REPLY_JSON(NoviceGuideData, header, body)

}  // namespace game
