/*
 * Models the task reply as a header and a body with three parts: a plain list of achievements, and
 * a weekly and a daily group that each add an activity figure and a list of activity rewards to
 * their tasks.
 */
#pragma once
// Reply of the tasks and achievements.

#include <vector>

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"

namespace game {

struct Achievement {
    int taskId = 0;
    int targetType = 0;
    int target = 0;
    int progress = 0;
    int status = 0;
    bool operator==(const Achievement&) const = default;
};
GAME_REPLY_JSON_DECLARE(Achievement);

// The same five fields as Achievement and DailyTask, but a type of its own with its own JSON
// functions, so a field added to all three kinds must be added three times.
struct WeeklyTask {
    int taskId = 0;
    int targetType = 0;
    int target = 0;
    int progress = 0;
    int status = 0;
    bool operator==(const WeeklyTask&) const = default;
};
GAME_REPLY_JSON_DECLARE(WeeklyTask);

struct DailyTask {
    int taskId = 0;
    int targetType = 0;
    int target = 0;
    int progress = 0;
    int status = 0;
    bool operator==(const DailyTask&) const = default;
};
GAME_REPLY_JSON_DECLARE(DailyTask);

struct WeeklyTaskData {
    int active = 0;
    // Plain numbers, unlike the task records in the next list.
    std::vector<int> activeReward;
    std::vector<WeeklyTask> task;
    bool operator==(const WeeklyTaskData&) const = default;
};
GAME_REPLY_JSON_DECLARE(WeeklyTaskData);

struct DailyTaskData {
    int active = 0;
    std::vector<int> activeReward;
    std::vector<DailyTask> task;
    bool operator==(const DailyTaskData&) const = default;
};
GAME_REPLY_JSON_DECLARE(DailyTaskData);

struct TaskBody {
    std::vector<Achievement> achievement;
    WeeklyTaskData weeklyTask;
    DailyTaskData dailyTask;
    bool operator==(const TaskBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(TaskBody);

struct TaskData {
    Header header;
    TaskBody body;
    bool operator==(const TaskData&) const = default;
};
GAME_REPLY_JSON_DECLARE(TaskData);

}  // namespace game
