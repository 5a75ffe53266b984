/*
 * Gives the task-award reply's JSON its reward, achievement and task fields.
 */
#include "account/records/GetTaskAwardData.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(GetTaskAwardBody, reward, achievement, weeklyTask, dailyTask)
GAME_REPLY_JSON(GetTaskAwardData, header, body)

}  // namespace game
