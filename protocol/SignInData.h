/*
 * Models the sign-in reply as nested value records: a header beside a body, whose signIn part
 * holds the list of cumulative rewards. Equality compares every member, down through the nested
 * records.
 */
#pragma once
// Reply of the sign-in state.

#include <vector>

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"

namespace game {

struct CumulativeReward {
    int day = 0;
    int status = 0;
    bool operator==(const CumulativeReward&) const = default;
};
// The semicolon is needed: it ends ReadFast, the last of the macro's three declarations.
GAME_REPLY_JSON_DECLARE(CumulativeReward);

struct SignIn {
    int cumulativeNum = 0;
    std::vector<CumulativeReward> cumulativeReward;
    int signInNum = 0;
    bool operator==(const SignIn&) const = default;
};
GAME_REPLY_JSON_DECLARE(SignIn);

struct GetSignInBody {
    SignIn signIn;
    bool signInToday = false;
    bool operator==(const GetSignInBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(GetSignInBody);

struct SignInData {
    Header header;
    GetSignInBody body;
    bool operator==(const SignInData&) const = default;
};
GAME_REPLY_JSON_DECLARE(SignInData);

}  // namespace game
