#pragma once
// The growth fund: a free tier and two bought tiers, each with one reward per
// fund row that opens at the row's account level.

#include "server/Session.h"

#include <nlohmann/json.hpp>

namespace game {

class Form;

class FundRules {
public:
    static nlohmann::json getGrowthFundData(Session& session, const Form& form);
    static nlohmann::json unlockGrowthFundLevel(Session& session, const Form& form);
    static nlohmann::json receiveGrowthFundAward(Session& session, const Form& form);

    // The true fund, which the client stores over its own.
    static nlohmann::json unchangedFund(Session* session, const Form& form);
};

}  // namespace game
