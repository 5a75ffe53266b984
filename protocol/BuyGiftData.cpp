/*
 * Defines the JSON code for the gift pack reply and its body.
 */
#include "protocol/BuyGiftData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(BuyGiftBody, reward)
GAME_REPLY_JSON(BuyGiftData, header, body)

}  // namespace game
