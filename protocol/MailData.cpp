/*
 * Generates JSON code for the mailbox reply, a list of mails.
 */
#include "protocol/MailData.h"

#include "protocol/ReplyJson.h"

namespace game {

// A mail with an empty reward is written without that key.
GAME_REPLY_JSON(Mail, id, activityId, sendTime, expireTime, reward, status)
GAME_REPLY_JSON(MailBody, mail)
GAME_REPLY_JSON(MailData, header, body)

}  // namespace game
