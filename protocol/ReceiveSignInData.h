/*
 * Extends the reward and SignIn pair of the cumulative box reply with a flag for today.
 */
#pragma once
// Reply of today's sign-in.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"
#include "protocol/SignInData.h"

namespace game {

struct SignInBody {
    Reward reward;
    SignIn signIn;
    // Stays false when the key is missing; null or a number such as 1 is a read error.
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
