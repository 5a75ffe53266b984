#include <gtest/gtest.h>

#include "core/data/ParallelTableLoad.h"
#include "core/data/TableSchema.h"
#include "core/data/baseTable.h"
#include "engine/base/Log.h"

namespace game {
namespace {

// A number list whose text has one bad piece per row, so every row leaves a message.
#define TEST_NUMBER_LIST(C) C(int, OrderId) C(std::string, Text) C(std::vector<int>, Numbers)
GAME_RECORD(test_number_list, TEST_NUMBER_LIST)

std::string textOf(int table, int row) {
    return std::to_string(table) + "|x" + std::to_string(row);
}

std::vector<std::uint8_t> tableOf(int table, int rows) {
    TableWriter w;
    for (int row = 1; row <= rows; ++row) w.putInt(row).putString(textOf(table, row));
    return w.take();
}

std::string noteOf(int table, int row) {
    return "表：Template.test_number_list第2行2列:" + textOf(table, row);
}

// Tables parsed side by side keep their messages per table, in row order,
// and write nothing meanwhile; a damaged table fails alone.
TEST(ParallelTableLoad, KeepsEachTablesMessagesInOrderAndFailsOnlyTheDamagedOne) {
    constexpr int kTables = 24;
    constexpr int kRows = 40;
    constexpr int kDamaged = 7;
    const RecordTypeOf<test_number_list> type;
    std::vector<TabManager::Table> tables;
    for (int t = 0; t < kTables; ++t) tables.push_back({&type, tableOf(t, kRows)});
    tables[kDamaged].data.resize(tables[kDamaged].data.size() - 1);

    engine::LogCapture log;
    std::vector<ParseOutcome> outcomes = parseTables(tables);
    EXPECT_TRUE(log.entries().empty());

    ASSERT_EQ(outcomes.size(), static_cast<std::size_t>(kTables));
    for (int t = 0; t < kTables; ++t) {
        SCOPED_TRACE(t);
        const ParseOutcome& outcome = outcomes[static_cast<std::size_t>(t)];
        std::vector<std::string> expected;
        if (t == kDamaged) {
            // The row count runs first and stops before any row is read.
            EXPECT_EQ(outcome.table, nullptr);
            EXPECT_NE(outcome.error.find("runs past the end of the data"), std::string::npos);
        } else {
            ASSERT_NE(outcome.table, nullptr);
            EXPECT_TRUE(outcome.error.empty());
            for (int row = 1; row <= kRows; ++row) expected.push_back(noteOf(t, row));
        }
        EXPECT_EQ(outcome.notes, expected);
    }

    outcomes.back().table->install();
    ASSERT_TRUE(test_number_list::Tables);
    EXPECT_EQ(test_number_list::Tables->at(3).Numbers, (std::vector<int>{kTables - 1, 0}));
    test_number_list::Tables.reset();
}

}  // namespace
}  // namespace game
