/*
 * Generates JSON reading and writing for the chapter-box reply and its body.
 */
#include "protocol/ReceiveLevelAwardData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(receiveLevelAwardBody, reward)
GAME_REPLY_JSON(ReceiveLevelAwardData, header, body)

}  // namespace game
