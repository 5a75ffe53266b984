#pragma once
// Reply of a task reward.

#include <optional>
#include <vector>

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"
#include "protocol/Reward.h"
#include "protocol/TaskData.h"

namespace game {

struct GetTaskAwardBody {
    std::optional<Reward> reward;  // may be absent: then nothing is applied
    std::vector<Achievement> achievement;
    WeeklyTaskData weeklyTask;
    DailyTaskData dailyTask;
    bool operator==(const GetTaskAwardBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(GetTaskAwardBody);

struct GetTaskAwardData {
    Header header;
    GetTaskAwardBody body;
    bool operator==(const GetTaskAwardData&) const = default;
};
GAME_REPLY_JSON_DECLARE(GetTaskAwardData);

}  // namespace game
