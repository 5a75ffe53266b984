/*
 * Defines the JSON code for the merge reply's three nested levels.
 */
#include "protocol/ComplexData.h"

#include "protocol/ReplyJson.h"

namespace game {

GAME_REPLY_JSON(Complex, gold, backpack, consumeItem)
GAME_REPLY_JSON(ComplexBody, complex)
GAME_REPLY_JSON(ComplexData, header, body)

}  // namespace game
