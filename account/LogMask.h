#pragma once
// Keeps the visitor key out of the log: the text of every "openId" member of
// a JSON text is replaced by "***" (also in a text cut short).

#include <string>
#include <string_view>

namespace game {

std::string MaskOpenId(std::string_view text);

}  // namespace game
