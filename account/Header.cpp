/*
 * Names code, msg and time as Header's reply JSON members.
 */
#include "account/Header.h"

#include "account/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(Header, code, msg, time)

}  // namespace game
