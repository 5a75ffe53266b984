/*
 * Maps the status record to the JSON keys code, msg and time.
 */
#include "protocol/Header.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(Header, code, msg, time)

}  // namespace game
