#pragma once
// Chapter and gold-challenge battles: starting one (its energy or attempt),
// clearing it (records, boxes, the next chapter, the reward), chapter boxes,
// challenge sweeps and the battle revive.

#include "protocol/ReplyRecords.h"
#include "server/Session.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace game {

class Form;

class BattleRules {
public:
    static void openFirstChallenge(Session& session);
    static void refreshDay(Session& session);
    // The chapter records as the login reply lists them.
    static std::vector<LevelData> chapterData(Session& session);

    static nlohmann::json startGame(Session& session, const Form& form);
    static nlohmann::json levelClearing(Session& session, const Form& form);
    static nlohmann::json receiveLevelAward(Session& session, const Form& form);
    static nlohmann::json getChallengeData(Session& session, const Form& form);
    static nlohmann::json sweepGoldLevel(Session& session, const Form& form);
    static nlohmann::json resurrection(Session& session, const Form& form);

    // A refused clearing repeats the level's stored record, so merging it
    // into the client's list changes nothing.
    static nlohmann::json unchangedClearing(Session* session, const Form& form);
};

}  // namespace game
