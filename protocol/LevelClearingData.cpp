/*
 * Generates JSON code for a reply pairing a reward with level records.
 */
#include "protocol/LevelClearingData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(LevelClearingBody, reward, levelData)
GAME_REPLY_JSON(LevelClearingData, header, body)

}  // namespace game
