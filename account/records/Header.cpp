/*
 * Lists the header's JSON fields: a code, a message and a time.
 */
#include "account/records/Header.h"

#include "account/records/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(Header, code, msg, time)

}  // namespace game
