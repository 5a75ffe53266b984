/*
 * Keeps one row per account, level kind and level, and reads or changes single reward boxes inside
 * a record's text. Box changes touch the record in memory; they are stored when the record is
 * passed to put(). Both queries share one row reader that depends on their column order.
 */
#include "server/LevelRecords.h"

namespace game {
namespace {

// Position of box k's character in the "[a,b,c]" text.
std::size_t boxPosition(int box) {
    // In "[0,0,0]" boxes 1, 2 and 3 stand at positions 1, 3 and 5. Box 0 gives -1, which becomes a
    // huge unsigned position, so the length checks of the callers reject it too.
    return static_cast<std::size_t>(2 * box - 1);
}

LevelRecord readRecord(const Statement& st) {
    LevelRecord record;
    record.level = st.int32(0);
    record.gameResult = st.int32(1);
    record.survivalTime = st.int32(2);
    record.box = st.text(3);
    return record;
}

}  // namespace

char LevelRecord::boxState(int box) const {
    const std::size_t at = boxPosition(box);
    // A box outside the text counts as locked, so a short text cannot cause a read past its end.
    return at < this->box.size() ? this->box[at] : kBoxLocked;
}

void LevelRecord::setBoxState(int box, char state) {
    const std::size_t at = boxPosition(box);
    if (at < this->box.size()) this->box[at] = state;
}

std::vector<LevelRecord> LevelRecords::all(LevelKind kind) const {
    Statement& st = db_.prepare(
        "SELECT level, game_result, survival_time, box FROM levels WHERE account_id = ?1 AND kind = ?2 "
        "ORDER BY level");
    st.with(accountId_, static_cast<int>(kind));
    std::vector<LevelRecord> records;
    while (st.step()) records.push_back(readRecord(st));
    return records;
}

std::optional<LevelRecord> LevelRecords::find(LevelKind kind, int level) const {
    Statement& st = db_.prepare(
        "SELECT level, game_result, survival_time, box FROM levels WHERE account_id = ?1 AND kind = ?2 "
        "AND level = ?3");
    st.with(accountId_, static_cast<int>(kind), level);
    if (!st.step()) return std::nullopt;
    LevelRecord record = readRecord(st);
    // Reset after the record is copied, as it is read from the current row.
    st.reset();
    return record;
}

// Overwrites all three values of an existing row without comparing them, so a caller that wants to
// keep a better time or a box state must carry it over in the record.
void LevelRecords::put(LevelKind kind, const LevelRecord& record) {
    db_.prepare(
           "INSERT INTO levels (account_id, kind, level, game_result, survival_time, box) "
           "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (account_id, kind, level) DO UPDATE SET "
           "game_result = excluded.game_result, survival_time = excluded.survival_time, box = excluded.box")
        .with(accountId_, static_cast<int>(kind), record.level, record.gameResult, record.survivalTime,
              record.box)
        .run();
}

}  // namespace game
