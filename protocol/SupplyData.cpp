/*
 * Supplies the JSON functions for the supply-crate draw reply and its body.
 */
#include "protocol/SupplyData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(SupplyBody, reward, supplyCrateGuarantee)
GAME_REPLY_JSON(SupplyData, header, body)

}  // namespace game
