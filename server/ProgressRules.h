#pragma once
// Account progress: finished tutorials and the first hero picks, feature
// unlocks, account level-ups with their rewards, and the talent tree.

#include "server/Session.h"

#include <nlohmann/json.hpp>

namespace game {

class Form;

class ProgressRules {
public:
    static nlohmann::json noviceGuide(Session& session, const Form& form);
    static nlohmann::json guideReward(Session& session, const Form& form);
    static nlohmann::json unlockSystem(Session& session, const Form& form);
    static nlohmann::json receiveLvReward(Session& session, const Form& form);
    static nlohmann::json unlockTalent(Session& session, const Form& form);
};

}  // namespace game
