/*
 * Turns tables and the login reply into ItemData records and writes box states back into that
 * reply. Make sets defaults first and lets RefreshData overwrite them, so a chapter the server
 * doesn't list still has a complete record. The records are separate values: RefreshAccountBoxData
 * changes the login entries, and a record shows that after another RefreshData.
 */
#include "lobby/shell/ChapterRecords.h"

#include "account/AccountManager.h"
#include "core/data/BattleTables.h"
#include "core/state/PlayerData.h"
#include "core/state/TestDataManager.h"
#include "core/state/UIConst.h"
#include "lobby/shell/LobbyText.h"

namespace game {

// Points into the object AccountManager holds, so callers fetch it anew instead of keeping it.
LoginData* ChapterRecords::Login() {
    auto& login = AccountManager::Instance().LoginData;
    return login ? &*login : nullptr;
}

ItemData ChapterRecords::Make(int i) {
    ItemData data;
    data.LevelId = i;
    data.box = {kNotEarned, kNotEarned, kNotEarned};
    if (const static_level_info* row = static_level_info::GetTable(i))
        data.LevelName = LobbyText::Get(row->Name);
    RefreshData(data);
    // True means open, in spite of the name: with LockLevelCount 3, chapters 1 to 3 get true.
    data.IsLock = PlayerData::LockLevelCount >= i;
    return data;
}

std::vector<ItemData> ChapterRecords::MakeAll() {
    std::vector<ItemData> all;
    for (int i = 1; i <= kChapterCount; ++i) all.push_back(Make(i));
    return all;
}

void ChapterRecords::RefreshData(ItemData& data) {
    // Returning here leaves the record as it was, for Make the "0" boxes set beforehand.
    if (const TestDataManager* test = TestDataManager::Instance(); test && test->IsOpenTest) return;
    const LoginData* login = Login();
    if (!login) return;
    for (const LevelData& entry : login->body.gameData.levelData) {
        if (entry.level != data.LevelId) continue;
        // A short box text holds no state at the missing positions: those read as not earned.
        for (int k = 1; k <= kBoxCount; ++k) {
            // Boxes 1 to 3 sit at characters 1, 3 and 5; a text of four characters covers the
            // first two, and box 3 becomes "0".
            const auto at = static_cast<std::size_t>(BoxTextPosition(k));
            data.box[static_cast<std::size_t>(k - 1)] =
                at < entry.box.size() ? std::string(1, entry.box[at]) : kNotEarned;
        }
        data.Record = entry.survivalTime;
        data.IsGameResult = entry.gameResult == 1;
    }
}

void ChapterRecords::RefreshAccountBoxData(const ItemData& data, int openBoxString,
                                           const std::string& status) {
    LoginData* login = Login();
    if (!login) return;
    for (LevelData& entry : login->body.gameData.levelData) {
        if (entry.level == data.LevelId) entry.box = UIConst::ReplaceString(entry.box, openBoxString, status);
    }
}

// The result may refer into data, so data has to outlive it. For k = 0 the index wraps to a huge
// value, but the k >= 1 test comes first.
const std::string& ChapterRecords::BoxState(const ItemData& data, int k) {
    const auto at = static_cast<std::size_t>(k - 1);
    return k >= 1 && at < data.box.size() ? data.box[at] : kNotEarned;
}

}  // namespace game
