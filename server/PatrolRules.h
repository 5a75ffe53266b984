#pragma once
// Idle patrol: income grows with the time since the last claim (capped at 16
// hours) at the rates of the highest chapter's tier; quick patrols give a
// fixed span of it a few times a day.

#include "server/Session.h"

#include <nlohmann/json.hpp>

namespace game {

class Form;

class PatrolRules {
public:
    static void refreshDay(Session& session);

    static nlohmann::json getPatrolData(Session& session, const Form& form);
    static nlohmann::json receivePatrolAward(Session& session, const Form& form);
    static nlohmann::json receiveQuickPatrolAward(Session& session, const Form& form);
};

}  // namespace game
