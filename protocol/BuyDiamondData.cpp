/*
 * Defines the JSON code for the gem pack reply and its body.
 */
#include "protocol/BuyDiamondData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(BuyDiamondBody, reward)
GAME_REPLY_JSON(BuyDiamondData, header, body)

}  // namespace game
