/*
 * Generates JSON code for the login reply, from the wallet and talent records up to the whole.
 */
#include "protocol/LoginData.h"

#include "protocol/ReplyJson.h"

namespace game {

// Member names are the exact JSON keys, so renaming one changes the wire format.
GAME_REPLY_JSON(Wallet, curGold, curDiamond, curEnergy, energyTimer)
GAME_REPLY_JSON(Talent, general, core, gene)
GAME_REPLY_JSON(LoginGameData, lv, exp, level, levelData, patrol, backpack, talent, resurrection)
GAME_REPLY_JSON(User, id, nickName, openId, account, noviceGuide)
GAME_REPLY_JSON(LoginBody, wallet, gameData, user)
GAME_REPLY_JSON(LoginData, header, body)

}  // namespace game
