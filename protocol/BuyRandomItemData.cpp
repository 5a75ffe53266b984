/*
 * Defines the JSON code for the daily good reply and its body.
 */
#include "protocol/BuyRandomItemData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(BuyRandomItemBody, reward)
GAME_REPLY_JSON(BuyRandomItemData, header, body)

}  // namespace game
