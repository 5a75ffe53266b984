/*
 * Supplies the JSON functions for the gold-challenge sweep reply and its body.
 */
#include "protocol/SweepGoldLevelData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(SweepGoldLevelBody, reward)
GAME_REPLY_JSON(SweepGoldLevelData, header, body)

}  // namespace game
