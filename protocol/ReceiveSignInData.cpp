/*
 * Generates JSON code for the reward, sign-in state and today's flag.
 */
#include "protocol/ReceiveSignInData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(SignInBody, reward, signIn, signInToday)
GAME_REPLY_JSON(ReceiveSignInData, header, body)

}  // namespace game
