/*
 * Supplies the JSON functions for the task reply: the three task kinds, the weekly and daily
 * groups, then the body and the envelope that hold them.
 */
#include "protocol/TaskData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(Achievement, taskId, targetType, target, progress, status)
GAME_REPLY_JSON(WeeklyTask, taskId, targetType, target, progress, status)
GAME_REPLY_JSON(DailyTask, taskId, targetType, target, progress, status)
GAME_REPLY_JSON(WeeklyTaskData, active, activeReward, task)
GAME_REPLY_JSON(DailyTaskData, active, activeReward, task)
GAME_REPLY_JSON(TaskBody, achievement, weeklyTask, dailyTask)
GAME_REPLY_JSON(TaskData, header, body)

}  // namespace game
