#pragma once
// An account's played levels: chapters with their best survival and the three
// reward boxes, and the gold-challenge levels opened.

#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class LevelKind : int { Chapter = 1, Challenge = 2 };

// Box states inside `box`: "[a,b,c]", one character per box.
inline constexpr char kBoxLocked = '0';
inline constexpr char kBoxEarned = '1';
inline constexpr char kBoxClaimed = '2';
inline constexpr int kBoxesPerChapter = 3;

struct LevelRecord {
    int level = 0;
    int gameResult = 0;
    int survivalTime = 0;
    std::string box = "[0,0,0]";

    // The state character of box 1 to 3.
    char boxState(int box) const;
    void setBoxState(int box, char state);
};

class LevelRecords {
public:
    LevelRecords(Database& db, std::int64_t accountId) : db_(db), accountId_(accountId) {}

    std::vector<LevelRecord> all(LevelKind kind) const;
    std::optional<LevelRecord> find(LevelKind kind, int level) const;
    void put(LevelKind kind, const LevelRecord& record);

private:
    Database& db_;
    std::int64_t accountId_;
};

}  // namespace game
