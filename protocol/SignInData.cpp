/*
 * Supplies the JSON functions for the sign-in records, from the innermost reward entry to the
 * whole reply.
 */
#include "protocol/SignInData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(CumulativeReward, day, status)
GAME_REPLY_JSON(SignIn, cumulativeNum, cumulativeReward, signInNum)
GAME_REPLY_JSON(GetSignInBody, signIn, signInToday)
GAME_REPLY_JSON(SignInData, header, body)

}  // namespace game
