/*
 * Defines the JSON code for the task reward reply, including its task lists.
 */
#include "protocol/GetTaskAwardData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(GetTaskAwardBody, reward, achievement, weeklyTask, dailyTask)
GAME_REPLY_JSON(GetTaskAwardData, header, body)

}  // namespace game
