/*
 * Generates JSON code for a gold change plus a list of backpack entries.
 */
#include "protocol/ItemUpgradeData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(ItemUpgradeBody, gold, backpack)
GAME_REPLY_JSON(ItemUpgradeData, header, body)

}  // namespace game
