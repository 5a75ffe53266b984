/*
 * Generates JSON reading and writing for the reward reply and its body.
 */
#include "protocol/GrowthFundAwardData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(GrowthFundAwardBody, reward)
GAME_REPLY_JSON(GrowthFundAwardData, header, body)

}  // namespace game
