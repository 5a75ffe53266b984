/*
 * Finds a text in two steps, id to row key and key to row; a key of 0 and a missing row both end
 * in the same logged fallback.
 */
#include "battle/ui/BattleTexts.h"

#include "core/common/GameDebug.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"

namespace game {

std::string BattleTexts::Get(std::string_view languageId) {
    if (const int key = TabGet::Get_static_language_list_ORDERID(languageId)) {
        if (const static_language_list* row = static_language_list::GetTable(key)) return row->En;
    }
    GameDebug::LogError("language table has no text " + std::string(languageId));
    return std::string(languageId);
}

}  // namespace game
