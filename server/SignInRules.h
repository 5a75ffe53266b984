#pragma once
// Daily sign-in: one claim a day through the cycle of day rewards, and the
// cumulative boxes that open with the total of days signed in.

#include "protocol/ReplyRecords.h"
#include "server/Session.h"

#include <nlohmann/json.hpp>

namespace game {

class Form;

class SignInRules {
public:
    static void refreshDay(Session& session);
    static SignIn signInState(Session& session);

    static nlohmann::json getSignInData(Session& session, const Form& form);
    static nlohmann::json signIn(Session& session, const Form& form);
    static nlohmann::json receiveCumulativeReward(Session& session, const Form& form);

    // Refusals repeat the true progress, which the client stores over its own.
    static nlohmann::json unchangedSignIn(Session* session, const Form& form);
    static nlohmann::json unchangedCumulative(Session* session, const Form& form);
};

}  // namespace game
