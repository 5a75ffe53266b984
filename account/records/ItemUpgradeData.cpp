/*
 * Gives the item-upgrade reply's JSON its gold and backpack fields.
 */
#include "account/records/ItemUpgradeData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(ItemUpgradeBody, gold, backpack)
GAME_REPLY_JSON(ItemUpgradeData, header, body)

}  // namespace game
