#pragma once
// Daily and weekly tasks with their activity points and boxes, and the
// achievement chains. Progress comes from what the account has done (its
// counters) or has reached (chapter, level); only claims are stored.

#include "protocol/ReplyRecords.h"
#include "server/Session.h"

#include <nlohmann/json.hpp>

namespace game {

class Form;

class TaskRules {
public:
    static void startAchievements(Session& session);
    static void refreshDay(Session& session);
    static void refreshWeek(Session& session);

    static nlohmann::json getTaskData(Session& session, const Form& form);
    static nlohmann::json receiveTaskAward(Session& session, const Form& form);
    static nlohmann::json receiveActiveAward(Session& session, const Form& form);

    // A refused claim repeats the true lists, which the client reads its
    // points and boxes from.
    static nlohmann::json unchangedTasks(Session* session, const Form& form);
};

}  // namespace game
