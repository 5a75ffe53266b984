#pragma once
// The chapter records of the carousel (ItemData) built from the tables and
// the login reply, where the server keeps each chapter's boxes and record.

#include <string>
#include <vector>

#include "core/state/ItemData.h"

namespace game {

struct LoginData;

class ChapterRecords {
public:
    static constexpr int kChapterCount = 20;
    static constexpr int kBoxCount = 3;
    // Box states.
    static inline const std::string kNotEarned = "0";
    static inline const std::string kEarned = "1";
    static inline const std::string kClaimed = "2";

    // The record of chapter `i` (ItemData(i)).
    static ItemData Make(int i);
    // The 20 records, chapter 1 first.
    static std::vector<ItemData> MakeAll();
    // Re-reads the boxes, record and result from the login reply (not while
    // the test data switch is on).
    static void RefreshData(ItemData& data);
    // Writes `status` at character `openBoxString` of the box text of every
    // login entry of this chapter.
    static void RefreshAccountBoxData(const ItemData& data, int openBoxString, const std::string& status);
    // The character position of box k (1..3) in the server's box text.
    static constexpr int BoxTextPosition(int k) { return 2 * k - 1; }
    // State of box k (1..3); "0" when the record holds none.
    static const std::string& BoxState(const ItemData& data, int k);

private:
    static LoginData* Login();
};

}  // namespace game
