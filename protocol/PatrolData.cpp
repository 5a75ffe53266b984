/*
 * Generates JSON code for the patrol reply, whose body holds two sibling records.
 */
#include "protocol/PatrolData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(Patrol, patrolTime, gold, exp, gear, paper, expBottle)
GAME_REPLY_JSON(QuickPatrol, free, watchAds, energy)
GAME_REPLY_JSON(PatrolBody, patrol, quickPatrol)
GAME_REPLY_JSON(PatrolData, header, body)

}  // namespace game
