/*
 * Defines LevelData's JSON conversion over the four fields listed in the macro.
 */
#include "account/records/LevelData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(LevelData, level, gameResult, survivalTime, box)

}  // namespace game
