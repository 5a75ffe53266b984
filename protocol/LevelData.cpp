/*
 * Generates JSON code for one level record, used inside other replies.
 */
#include "protocol/LevelData.h"

#include "protocol/ReplyJson.h"

namespace game {

// box must arrive as a JSON text; a real array there is a read error.
GAME_REPLY_JSON(LevelData, level, gameResult, survivalTime, box)

}  // namespace game
