#pragma once
// The battle interface's texts, by their key in the language table.

#include <string>
#include <string_view>

namespace game {

class BattleTexts {
public:
    // The English text of the key; the key itself (logged) when the table
    // lacks it, so a data gap shows as a readable placeholder.
    static std::string Get(std::string_view languageId);
};

}  // namespace game
