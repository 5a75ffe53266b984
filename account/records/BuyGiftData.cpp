/*
 * Lists the fields in the JSON form of the gift reply.
 */
#include "account/records/BuyGiftData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(BuyGiftBody, reward)
GAME_REPLY_JSON(BuyGiftData, header, body)

}  // namespace game
