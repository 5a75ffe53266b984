/*
 * Defines the JSON conversion of a body with energy and its timer, and of its reply.
 */
#include "account/records/RecoverEnergyData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(recoverEnergyBody, energyTimer, energy)
GAME_REPLY_JSON(RecoverEnergyData, header, body)

}  // namespace game
