/*
 * Lists the fields in the JSON form of the growth-fund reply.
 */
#include "account/records/GrowthFundAwardData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(GrowthFundAwardBody, reward)
GAME_REPLY_JSON(GrowthFundAwardData, header, body)

}  // namespace game
