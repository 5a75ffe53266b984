/*
 * Generates JSON reading and writing for the tutorial-pick reply and its body.
 */
#include "protocol/NoviceGuideRewardData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(NoviceGuideRewardBody, reward)
GAME_REPLY_JSON(NoviceGuideRewardData, header, body)

}  // namespace game
