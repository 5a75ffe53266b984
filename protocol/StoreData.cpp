/*
 * Supplies the JSON functions for the store reply, from single offers up to the envelope.
 */
#include "protocol/StoreData.h"

#include "protocol/ReplyJson.h"

namespace game {

// A field added to one of these structs must be listed here too, or it stays out of the JSON.
GAME_REPLY_JSON(SupplyCrate, totallyFree, watchAds, currencyPay)
GAME_REPLY_JSON(GoldPurchase, totallyFree, watchAds)
GAME_REPLY_JSON(DailyGoods, productId, totallyFree, watchAds, currencyPay)
GAME_REPLY_JSON(Store, whiteSheepKey, freeWhiteSheepBox, blackSheepKey, freeBlackSheepBox,
                blackSheepGuarantee, supplyCrate, goldPurchase, dailyGoods, spree, whiteSheepGuarantee)
GAME_REPLY_JSON(StoreBody, store)
GAME_REPLY_JSON(StoreData, header, body)

}  // namespace game
