/*
 * Looks up English texts in the language table, either by text id or directly by numeric key.
 */
#include "lobby/shell/LobbyText.h"

#include "core/data/LobbyTables.h"
#include "core/data/TabGet.h"
#include "core/common/GameDebug.h"

namespace game {

std::string LobbyText::Get(std::string_view languageId) {
    // Key 0 stands for an unknown id: it skips the row lookup and takes the same fallback as a
    // missing row.
    const int key = TabGet::Get_static_language_list_ORDERID(languageId);
    const static_language_list* row = key != 0 ? static_language_list::GetTable(key, false) : nullptr;
    if (!row) {
        GameDebug::LogError("static_language_list has no text " + std::string(languageId));
        return std::string(languageId);
    }
    return row->En;
}

std::string LobbyText::ByKey(int orderId) {
    const static_language_list* row = static_language_list::GetTable(orderId);
    return row ? row->En : std::string();
}

}  // namespace game
