/*
 * Carries a reward together with a sign-in record in one body, behind the common header. Two
 * replies are equal only when header, reward and sign-in record all match; the JSON conversion is
 * defined in the .cpp.
 */
#pragma once
// Reply of a cumulative sign-in box.

#include "account/records/Header.h"
#include "account/records/ReplyRecordsFwd.h"
#include "account/records/Reward.h"
#include "account/records/SignInData.h"

namespace game {

struct CumulativeSignInBody {
    Reward reward;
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
