/*
 * Generates JSON code for a reply pairing a reward with sign-in state.
 */
#include "protocol/ReceiveCumulativeSignInData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(CumulativeSignInBody, reward, signIn)
GAME_REPLY_JSON(ReceiveCumulativeSignInData, header, body)

}  // namespace game
