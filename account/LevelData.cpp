/*
 * Names the four LevelData members used in its JSON form.
 */
#include "account/LevelData.h"

#include "account/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(LevelData, level, gameResult, survivalTime, box)

}  // namespace game
