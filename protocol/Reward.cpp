/*
 * Supplies the JSON functions declared in Reward.h, working from the fields listed for each
 * record.
 */
#include "protocol/Reward.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(Backpack, id, itemId, type, subtype, quality, lv, amount, status)
GAME_REPLY_JSON(Reward, gold, diamond, energy, exp, resurrection, gene, whiteSheepKey, blackSheepKey,
                backpack)

}  // namespace game
