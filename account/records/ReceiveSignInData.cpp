/*
 * Defines the JSON conversion of a three-field sign-in body and of the reply around it.
 */
#include "account/records/ReceiveSignInData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(SignInBody, reward, signIn, signInToday)
GAME_REPLY_JSON(ReceiveSignInData, header, body)

}  // namespace game
