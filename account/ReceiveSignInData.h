/*
 * Combines the shared header with a body that carries both the reward and the sign-in state.
 */
#pragma once
// Reply of today's sign-in.

#include "account/ReplyRecordsFwd.h"
#include "account/Header.h"
#include "account/Reward.h"
#include "account/SignInData.h"

namespace game {

// signInToday is false until something sets it; equality covers all three members.
struct SignInBody {
    Reward reward;
    SignIn signIn;
    bool signInToday = false;
    bool operator==(const SignInBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(SignInBody);

struct ReceiveSignInData {
    Header header;
    SignInBody body;
    bool operator==(const ReceiveSignInData&) const = default;
};
GAME_REPLY_JSON_DECLARE(ReceiveSignInData);

}  // namespace game
