#pragma once
// Equipment and characters: wearing gear, the hero in use, level upgrades and
// resets with their refunds, and merges up the quality ladder.

#include "server/Session.h"

#include <nlohmann/json.hpp>

namespace game {

class Form;

class GearRules {
public:
    static nlohmann::json updateGearStatus(Session& session, const Form& form);
    static nlohmann::json changeCharacter(Session& session, const Form& form);
    static nlohmann::json itemUpgrade(Session& session, const Form& form);
    static nlohmann::json complex(Session& session, const Form& form);
};

// The quality one merge step above, or 0 at the top of the ladder or for a
// quality not on it.
int nextQuality(int quality);
// The item ids of a merge request: "[main,material]" or "[main,m1,m2]".
std::vector<std::int64_t> parseMergeIds(const std::string& text);

}  // namespace game
