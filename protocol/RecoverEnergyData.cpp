/*
 * Generates JSON code for the energy amount and its 64-bit timer.
 */
#include "protocol/RecoverEnergyData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(recoverEnergyBody, energyTimer, energy)
GAME_REPLY_JSON(RecoverEnergyData, header, body)

}  // namespace game
