/*
 * Defines the JSON conversion of a reward with the guarantee number, and of its reply.
 */
#include "account/records/SupplyData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(SupplyBody, reward, supplyCrateGuarantee)
GAME_REPLY_JSON(SupplyData, header, body)

}  // namespace game
