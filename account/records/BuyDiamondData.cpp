/*
 * Lists the fields in the JSON form of the gem-pack reply.
 */
#include "account/records/BuyDiamondData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(BuyDiamondBody, reward)
GAME_REPLY_JSON(BuyDiamondData, header, body)

}  // namespace game
