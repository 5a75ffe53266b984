/*
 * Generates JSON code for the two energy purchase counters and their wrappers.
 */
#include "protocol/PurchaseEnergyData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(PurchaseEnergy, watchAds, currencyPay)
GAME_REPLY_JSON(PurchaseEnergyBody, purchaseEnergy)
GAME_REPLY_JSON(PurchaseEnergyData, header, body)

}  // namespace game
