/*
 * Returns the Reward together with a SignIn record, so one reply carries both the gain and the
 * sign-in state.
 */
#pragma once
// Reply of a cumulative sign-in box.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"
#include "protocol/SignInData.h"

namespace game {

struct CumulativeSignInBody {
    Reward reward;
    // The type comes from SignInData.h; a change there also changes this reply's JSON.
    SignIn signIn;
    bool operator==(const CumulativeSignInBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(CumulativeSignInBody);

struct ReceiveCumulativeSignInData {
    Header header;
    CumulativeSignInBody body;
    bool operator==(const ReceiveCumulativeSignInData&) const = default;
};
GAME_REPLY_JSON_DECLARE(ReceiveCumulativeSignInData);

}  // namespace game
