/*
 * Defines the JSON code for the gold offer reply and its body.
 */
#include "protocol/BuyGoldData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(BuyGoldBody, reward)
GAME_REPLY_JSON(BuyGoldData, header, body)

}  // namespace game
