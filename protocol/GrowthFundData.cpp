/*
 * Generates JSON code for the fund state, nested as growthFund inside body.
 */
#include "protocol/GrowthFundData.h"

#include "protocol/ReplyJson.h"

namespace game {

// An empty secondAward or thirdAward is written as no key, not as null.
GAME_REPLY_JSON(GrowthFund, firstAward, secondAward, thirdAward)
GAME_REPLY_JSON(GrowthFundBody, growthFund)
GAME_REPLY_JSON(GrowthFundData, header, body)

}  // namespace game
