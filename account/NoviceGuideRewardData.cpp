/*
 * Names the reply JSON members of the tutorial reward records.
 */
#include "account/NoviceGuideRewardData.h"

#include "account/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(NoviceGuideRewardBody, reward)
GAME_REPLY_JSON(NoviceGuideRewardData, header, body)

}  // namespace game
