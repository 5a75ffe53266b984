#pragma once
// Texts of the lobby's screens from the language table.

#include <string>
#include <string_view>

namespace game {

class LobbyText {
public:
    // The English text of a static_language_list id; the id itself (logged)
    // when the table has no such row, so a gap in the data shows as its key.
    static std::string Get(std::string_view languageId);
    // The English text of a static_language_list key (an OrderId); "" (logged) without the row.
    static std::string ByKey(int orderId);
};

}  // namespace game
