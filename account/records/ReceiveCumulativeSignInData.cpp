/*
 * Defines the JSON conversion of a reward with its sign-in state, and of the reply around them.
 */
#include "account/records/ReceiveCumulativeSignInData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(CumulativeSignInBody, reward, signIn)
GAME_REPLY_JSON(ReceiveCumulativeSignInData, header, body)

}  // namespace game
