/*
 * Checks how table bytes become typed rows, and what the loader does when bytes or files are bad.
 * Some tests hand bytes straight to a record's LoadBytes; others write files into an AssetDir and
 * go through TabManager::ThreadLoad or GetTable, which adds missing files, load order, failure and
 * callbacks. Log messages are part of the expected behaviour, so many cases capture and compare
 * them. The tables are static and outlive a test, so the fixture clears them around each one. The
 * last test checks the list of registered record types.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabManager.h"
#include "engine/base/Log.h"
#include "tests/core/data/TableFixtures.h"

namespace game {
namespace {

using testing::AssetDir;
using testing::rowsOf;

// A record declaring every kind the reader supports.
enum class Mode : std::uint8_t { Off = 0, On = 2 };
// The values are bit positions, not masks: A is bit 1 and B is bit 3. Wraps is 69, past the width
// of a 64-bit word, to show that positions are reduced to their low six bits.
enum class Mark { A = 1, B = 3, Wraps = 64 + 5 };
using Marks = BaseFlags<Mark, std::int16_t>;

// A list column stores no bytes; it is parsed from the text column right before it, so Numbers
// reads Text and Grid reads GridText. AfterArray follows another list and therefore stays empty.
// Moving a column changes the column numbers expected in the messages below.
#define TEST_ALL_KINDS(C)                  \
    C(int, OrderId)                        \
    C(std::int16_t, Small)                 \
    C(std::uint8_t, Tiny)                  \
    C(std::int64_t, Big)                   \
    C(float, Ratio)                        \
    C(double, Precise)                     \
    C(DateTime, When)                      \
    C(Marks, Flags)                        \
    C(Mode, State)                         \
    C(std::string, Text)                   \
    C(std::vector<int>, Numbers)           \
    C(std::string, GridText)               \
    C(std::vector<std::vector<int>>, Grid) \
    C(std::vector<int>, AfterArray)
GAME_RECORD(test_all_kinds, TEST_ALL_KINDS)

std::vector<std::uint8_t> kindsRow(int id, std::string_view text, std::string_view gridText) {
    // Nothing in the bytes names a column, so the calls must follow the order of TEST_ALL_KINDS,
    // leaving out the three list columns.
    TableWriter w;
    // The values are chosen to expose a wrong width or sign: 200 does not fit a signed byte, and
    // -5,000,000,000 does not fit 32 bits.
    w.putInt(id).putShort(-2).putByte(200).putLong(-5'000'000'000).putFloat(0.5f).putDouble(-1.25);
    // The flags take two bytes, and 0x0022 sets bits 1 and 5. The last byte is the state, where 2
    // is Mode::On.
    w.putTime(DateTime::fromCivil(2020, 2, 29, 12)).putShort(0x0022).putByte(2);
    w.putString(text).putString(gridText);
    return w.take();
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Two hex digits, a space and the closing zero fill the four chars exactly. The space follows
    // the last byte too, so an expected string must end with one.
    char buf[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        out += buf;
    }
    return out;
}

// Gives each test unloaded tables. The test-only record is cleared by hand in addition to the
// manager's reset.
class TableLoader : public ::testing::Test {
protected:
    void SetUp() override {
        TabManager::Reset();
        test_all_kinds::Tables.reset();
    }
    void TearDown() override { TabManager::Reset(); }
};

TEST_F(TableLoader, ReadsTheDocumentedRowLayout) {
    const auto bytes =
        rowsOf("static_paper_data", {{{"OrderId", "7"}, {"PaperName", "ab"}, {"PaperId", "300"}}});
    // By column: 07 00 00 00 is the key 7, 02 00 the text length, 61 62 the letters "ab", and 2C
    // 01 00 00 is 0x012C = 300. Numbers and lengths are stored low byte first.
    EXPECT_EQ(hex(bytes), "07 00 00 00 02 00 61 62 2C 01 00 00 ");
    static_paper_data::LoadBytes(bytes);
    ASSERT_EQ(static_paper_data::Tables->size(), 1u);
    const static_paper_data& row = static_paper_data::Tables->at(7);
    EXPECT_EQ(row.OrderId, 7);
    EXPECT_EQ(row.PaperName, "ab");
    EXPECT_EQ(row.PaperId, 300);
}

TEST_F(TableLoader, ReadsEveryColumnKindLittleEndian) {
    // The spaces around 3 and the plus sign before 5 are deliberate: the number parser has to
    // accept both.
    auto bytes = kindsRow(3, "1|-2| 3 ", "4,+5|6");
    test_all_kinds::LoadBytes(bytes);
    const test_all_kinds& row = test_all_kinds::Tables->at(3);
    EXPECT_EQ(row.Small, -2);
    EXPECT_EQ(row.Tiny, 200);
    EXPECT_EQ(row.Big, -5'000'000'000);
    EXPECT_EQ(row.Ratio, 0.5f);
    EXPECT_EQ(row.Precise, -1.25);
    EXPECT_EQ(row.When, DateTime::fromCivil(2020, 2, 29, 12));
    EXPECT_TRUE(row.Flags.Has(Mark::A));
    EXPECT_FALSE(row.Flags.Has(Mark::B));
    EXPECT_TRUE(row.Flags.Has(Mark::Wraps));  // bit 69 & 63 = 5
    EXPECT_EQ(row.State, Mode::On);
    EXPECT_EQ(row.Numbers, (std::vector<int>{1, -2, 3}));
    EXPECT_EQ(row.Grid, (std::vector<std::vector<int>>{{4, 5}, {6}}));
    EXPECT_TRUE(row.AfterArray.empty());  // the column before it is not text

    Marks marks;
    marks.Set({Mark::A, Mark::B});
    EXPECT_TRUE(marks.HasAll({Mark::A, Mark::B}));
    // Removing A leaves only B, and Wraps was never set, so neither of the two marks asked for is
    // present.
    marks.Remove({Mark::A});
    EXPECT_FALSE(marks.HasAny({Mark::A, Mark::Wraps}));
    // With an empty list nothing can be missing and nothing can be found, so HasAll is true and
    // HasAny is false.
    EXPECT_TRUE(marks.HasAll({}));
    EXPECT_FALSE(marks.HasAny({}));
}

TEST_F(TableLoader, RepairsMalformedUtf8) {
    TableWriter w;
    // The text is laid out by hand: length 3, low byte first, then its three bytes. 0xFF can never
    // occur in UTF-8. The final int is PaperId, without which the row would end early.
    w.putInt(1).putRaw({3, 0, 'a', 0xFF, 'b'}).putInt(0);
    static_paper_data::LoadBytes(w.bytes());
    // The one bad byte becomes the three bytes of U+FFFD, so the text grows from 3 to 5 bytes. The
    // literal is split because the b would otherwise be read as another digit of the hex escape.
    EXPECT_EQ(static_paper_data::Tables->at(1).PaperName,
              "a\xEF\xBF\xBD"
              "b");
}

// Texts come through unchanged exactly when they are well-formed, also past
// the eight-byte runs the checker skips as plain ASCII.
TEST_F(TableLoader, KeepsWellFormedTextsAndRepairsTheRest) {
    struct Case {
        const char* what;
        std::string text;
        bool wellFormed;
    };
    // Its 21 characters cover two full eight-byte runs and five bytes more, so whatever is
    // appended to it comes after the skipped part.
    const std::string ascii = "plain ascii, 8+ bytes";
    // Several cases sit right at a limit. F4 8F BF BF is U+10FFFF, the last code point, and F4 90
    // 80 80 would be the next one. ED A0 80 would be the surrogate U+D800, and C0 AF spells a
    // slash in two bytes instead of one. In the case across a run, the lead byte is the eighth
    // byte and its continuations are the ninth and tenth.
    const Case cases[] = {
        {"ascii", ascii, true},
        {"two, three and four bytes", "\xC2\xA9 \xE6\x94\xBB\xE5\x87\xBB \xF0\x9F\x98\x80", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", true},
        {"a sequence across an eight-byte run", "1234567\xE5\xAE\x9D" + ascii, true},
        {"lone continuation", ascii + "\x80", false},
        {"overlong two bytes", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
        {"above the highest code point", "\xF4\x90\x80\x80", false},
        {"no such lead byte", "ab\xF5\x80\x80\x80", false},
        {"a stray byte past the first eight of a short text", "abcdefgh\xFFijk", false},
        {"a stray byte at the end of sixteen", "abcdefghijklmno\x80", false},
        {"cut short at the end", ascii + "\xE6\x94", false},
        {"cut short by ascii", "\xE6\x94" + ascii, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableWriter w;
        w.putInt(1).putString(c.text).putInt(0);
        // Every case uses key 1, so the load has to replace the previous table; if it added to it,
        // the first row would win and the old text would be read.
        static_paper_data::LoadBytes(w.bytes());
        const std::string& read = static_paper_data::Tables->at(1).PaperName;
        if (c.wellFormed) {
            EXPECT_EQ(read, c.text);
        } else {
            // Asks only that a replacement character is present; how many a broken sequence yields
            // is left open.
            EXPECT_NE(read.find("\xEF\xBF\xBD"), std::string::npos) << read;
        }
    }
}

// The loader's edge cases, each from a clean slate.
TEST_F(TableLoader, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void(engine::LogCapture&)> run;
    };
    const std::vector<Case> cases{
        {"an empty file is an empty table, silently",
         [](engine::LogCapture& log) {
             // No bytes still make a table that exists, which keeps "loaded but empty" apart from
             // "not loaded".
             static_paper_data::LoadBytes({});
             ASSERT_TRUE(static_paper_data::Tables);
             EXPECT_TRUE(static_paper_data::Tables->empty());
             EXPECT_TRUE(log.entries().empty());
         }},
        {"the first row with a key wins, silently",
         [](engine::LogCapture& log) {
             // Three rows with the keys 4, 5 and 4 make a table of two, and the later row 4 is
             // dropped.
             static_paper_data::LoadBytes(
                 rowsOf("static_paper_data", {{{"OrderId", "4"}, {"PaperName", "first"}},
                                              {{"OrderId", "5"}},
                                              {{"OrderId", "4"}, {"PaperName", "second"}}}));
             EXPECT_EQ(static_paper_data::Tables->size(), 2u);
             EXPECT_EQ(static_paper_data::Tables->at(4).PaperName, "first");
             EXPECT_EQ(static_paper_data::Tables->begin()->first, 4);  // file order kept
             EXPECT_TRUE(log.entries().empty());
         }},
        {"an empty string takes its two length bytes",
         [](engine::LogCapture&) {
             // The ten bytes are four for the key, two for the length of the empty PaperName and
             // four for PaperId.
             const auto bytes = rowsOf("static_paper_data", {{{"OrderId", "1"}, {"PaperId", "9"}}});
             EXPECT_EQ(bytes.size(), 10u);
             static_paper_data::LoadBytes(bytes);
             EXPECT_EQ(static_paper_data::Tables->at(1).PaperName, "");
             EXPECT_EQ(static_paper_data::Tables->at(1).PaperId, 9);
         }},
        {"int[] after 5|x| is {5, 0, 0} with two lines",
         [](engine::LogCapture& log) {
             // The text splits into "5", "x" and an empty piece after the last bar. The last two
             // are no numbers, so each becomes 0 and leaves a message; the list keeps one entry
             // per piece.
             test_all_kinds::LoadBytes(kindsRow(1, "5|x|", ""));
             EXPECT_EQ(test_all_kinds::Tables->at(1).Numbers, (std::vector<int>{5, 0, 0}));
             ASSERT_EQ(log.entries().size(), 2u);
             // The message quotes the whole text, not the bad piece. The 10 before 列 is the
             // zero-based index of Numbers in the record.
             EXPECT_EQ(log.entries()[0].message,
                       "[MainThread]---<color=#FFD9FF>表：Template.test_all_kinds第9行10列:5|x|</color>");
             EXPECT_TRUE(test_all_kinds::Tables->at(1).Grid.empty());
         }},
        {"int[] after an empty text stays empty",
         [](engine::LogCapture& log) {
             // An empty text is not treated as one empty piece: it gives no entry and no message,
             // unlike the end of "5|x|" above.
             test_all_kinds::LoadBytes(kindsRow(1, "", ""));
             EXPECT_TRUE(test_all_kinds::Tables->at(1).Numbers.empty());
             EXPECT_TRUE(log.entries().empty());
         }},
        {"int[][] after 1,2|3 is {{1, 2}, {3}}",
         [](engine::LogCapture& log) {
             test_all_kinds::LoadBytes(kindsRow(1, "", "1,2|3"));
             EXPECT_EQ(test_all_kinds::Tables->at(1).Grid, (std::vector<std::vector<int>>{{1, 2}, {3}}));
             // The bar separates the inner lists and the comma their numbers: "1," gives {1, 0}
             // and "z" gives {0}. In the message, 12 is the index of Grid.
             test_all_kinds::LoadBytes(kindsRow(1, "", "1,|z"));
             EXPECT_EQ(test_all_kinds::Tables->at(1).Grid, (std::vector<std::vector<int>>{{1, 0}, {0}}));
             EXPECT_TRUE(log.contains("第10行12列:1,|z"));
         }},
        {"config rows are found by the text 14, not the number",
         [](engine::LogCapture&) {
             // The key is written as a number but looked up as text, so "014" does not match
             // although it has the same value.
             static_config_value::LoadBytes(
                 rowsOf("static_config_value", {{{"OrderId", "14"}, {"Value", "300"}}}));
             ASSERT_NE(static_config_value::Find("14"), nullptr);
             EXPECT_EQ(static_config_value::Find("14")->Value, "300");
             EXPECT_EQ(static_config_value::Find("014"), nullptr);
         }},
        {"a second load is answered at once",
         [](engine::LogCapture& log) {
             AssetDir assets;
             assets.write("static_paper_data", rowsOf("static_paper_data", {{{"OrderId", "1"}}}));
             // One file is enough for success, as tables without a file do not fail the load.
             EXPECT_TRUE(TabManager::ThreadLoad());
             // With the file gone, the second call can only succeed by relying on what is already
             // loaded. It still has to run its callback, once.
             assets.remove("static_paper_data");
             log.clear();
             int calls = 0;
             EXPECT_TRUE(TabManager::ThreadLoad([&] { ++calls; }));
             EXPECT_EQ(calls, 1);
             EXPECT_TRUE(log.entries().empty());
             EXPECT_TRUE(static_paper_data::Tables);
         }},
        {"a truncated file stops the load and says so",
         [](engine::LogCapture& log) {
             AssetDir assets;
             // The three files fix the outcome by load order: the character table comes before the
             // damaged one and stays installed, while the buff table comes after it and is never
             // installed.
             assets.write(
                 "static_character_attribute",
                 rowsOf("static_character_attribute", {{{"OrderId", "1"}, {"CharacterId", "C001"}}}));
             // Taking 3 bytes off leaves the second row incomplete, so the reader reaches the end
             // of the data in the middle of a row.
             auto cut = rowsOf("static_weapon_attribute", {{{"OrderId", "1"}}, {{"OrderId", "2"}}});
             cut.resize(cut.size() - 3);
             assets.write("static_weapon_attribute", cut);
             assets.write("static_buff_data", rowsOf("static_buff_data", {{{"OrderId", "1"}}}));
             int calls = 0;
             // A failed load returns false and does not call back, so a caller must look at the
             // result or at Failure().
             EXPECT_FALSE(TabManager::ThreadLoad([&] { ++calls; }));
             EXPECT_EQ(calls, 0);
             EXPECT_FALSE(TabManager::isLoaded());
             EXPECT_TRUE(static_character_attribute::Tables);
             EXPECT_FALSE(static_weapon_attribute::Tables);
             EXPECT_FALSE(static_buff_data::Tables);
             ASSERT_TRUE(TabManager::Failure());
             EXPECT_EQ(TabManager::Failure()->table, "static_weapon_attribute");
             EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, TabManager::Failure()->message));
             // The 1 after 第 counts from zero: the damaged table is the second of three. The
             // length reported is that of the shortened data.
             EXPECT_TRUE(
                 log.containsAt(engine::LogLevel::Error, "解析第1张表[table: static_weapon_attribute 出错" +
                                                             TabManager::Failure()->message + ",表长度为" +
                                                             std::to_string(cut.size())));
             // A missing file is only a warning; damaged data is what stops the load.
             EXPECT_TRUE(log.containsAt(engine::LogLevel::Warning, "table data: static_gear_data not exist"));
             EXPECT_TRUE(log.containsAt(engine::LogLevel::Info, "3张表将要加入到内存中"));

             // Mended file: the next call loads everything and calls back.
             assets.write("static_weapon_attribute", rowsOf("static_weapon_attribute", {{{"OrderId", "1"}}}));
             // There is no reset in between: a failed load does not count as loaded, so calling
             // again starts over, and success clears the recorded failure.
             EXPECT_TRUE(TabManager::ThreadLoad([&] { ++calls; }));
             EXPECT_EQ(calls, 1);
             EXPECT_FALSE(TabManager::Failure());
             EXPECT_TRUE(log.containsAt(engine::LogLevel::Info, "static_buff_data  3"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TabManager::Reset();
        test_all_kinds::Tables.reset();
        // The capture starts after the resets, so anything they might log is not counted against a
        // case that expects silence.
        engine::LogCapture log;
        c.run(log);
    }
}

TEST_F(TableLoader, GetTableLoadsAnUnloadedTableAndReportsMissingRows) {
    AssetDir assets;
    assets.write("static_level_info", rowsOf("static_level_info", {{{"OrderId", "1"}, {"EnergyCost", "5"}}}));
    engine::LogCapture log;
    // Nothing has been loaded yet, so this one call reports the missing table, reads its file and
    // then answers with the row.
    const static_level_info* row = static_level_info::GetTable(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->EnergyCost, 5);
    EXPECT_TRUE(log.contains("[Error]---<color=#FF0000>Template.static_level_info no tables</color>"));
    EXPECT_TRUE(log.contains("read: static_level_info"));
    EXPECT_TRUE(log.contains("加载表static_level_info <<< static_level_info"));

    EXPECT_EQ(static_level_info::GetTable(2), nullptr);
    EXPECT_TRUE(log.contains("static_level_info表未包含ID2"));
    log.clear();
    // Passing false turns off the message for a missing row; the result is still null.
    EXPECT_EQ(static_level_info::GetTable(3, false), nullptr);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(static_level_info::Find(0), nullptr);

    // No file was written for this record, so loading on demand fails as well, giving null and a
    // message.
    EXPECT_EQ(static_sfx_table::GetTable(1), nullptr);
    EXPECT_TRUE(log.contains("static_sfx_table not exist"));
}

// Column counts as the records are documented; column 0 is always the int key.
TEST_F(TableLoader, RegistersAllRecordTypes) {
    // Column counts are part of the file format: a column more or less shifts everything read
    // after it. Changing a listed record means changing its number here; types not listed skip
    // this check.
    const std::map<std::string_view, std::size_t> counts{{"static_character_attribute", 24},
                                                         {"static_weapon_attribute", 21},
                                                         {"static_buff_data", 9},
                                                         {"static_gearskill_data", 11},
                                                         {"static_monster_attribute", 38},
                                                         {"static_boss_attribute", 38},
                                                         {"static_level_director7", 18},
                                                         {"static_3mins_director2", 19},
                                                         {"static_path_data", 3},
                                                         {"static_item_director", 15},
                                                         {"static_level_info", 4},
                                                         {"static_level_data", 9},
                                                         {"static_sfx_table", 3},
                                                         {"static_config_value", 4},
                                                         {"static_monster_skill", 7},
                                                         {"static_rogue_director", 3},
                                                         {"static_gear_data", 15},
                                                         {"static_upgrade_data", 11},
                                                         {"static_character_upgrade", 4},
                                                         {"static_gear_paper", 4},
                                                         {"static_combine_formula", 4},
                                                         {"static_dna_data", 13},
                                                         {"static_product_data", 22},
                                                         {"static_drawbox_data", 20},
                                                         {"static_gold_purchase", 8},
                                                         {"static_diamond_data", 10},
                                                         {"static_reward_data", 9},
                                                         {"static_item_data", 13},
                                                         {"static_award_level", 14},
                                                         {"static_account_level", 4},
                                                         {"static_mission_data", 16},
                                                         {"static_mission_reward", 5},
                                                         {"static_checkin_cum", 3},
                                                         {"static_checkin_dailyreward", 3},
                                                         {"static_fund_level", 5},
                                                         {"static_mail_data", 6},
                                                         {"static_language_list", 4},
                                                         {"static_system_unlock", 8},
                                                         {"static_award_7days", 4},
                                                         {"static_award_new7", 4},
                                                         {"static_award_data", 7},
                                                         {"static_box_data", 7},
                                                         {"static_fund_data", 6},
                                                         {"static_grow_data", 8},
                                                         {"static_guide_list", 3},
                                                         {"static_paper_data", 3},
                                                         {"static_patrol_data", 7},
                                                         {"static_store_data", 15}};
    const auto& all = allRecordTypes();
    // Has to be raised or lowered whenever a record type is registered or dropped.
    EXPECT_EQ(all.size(), 69u);
    std::set<std::string_view> names;
    for (const RecordType* type : all) {
        // insert reports false in second when the name is already in the set, which would mean two
        // types share a name.
        EXPECT_TRUE(names.insert(type->name()).second) << type->name();
        EXPECT_EQ(type->columns().front().name, "OrderId") << type->name();
        EXPECT_EQ(type->columns().front().kind, ColumnKind::Int) << type->name();
        // Only static_config_value is looked up by text, even though its first column is an int
        // like in the others.
        EXPECT_EQ(type->keyIsText(), type->name() == "static_config_value");
        if (const auto it = counts.find(type->name()); it != counts.end()) {
            EXPECT_EQ(type->columns().size(), it->second) << type->name();
        }
    }
    // The two director families differ at index 12: one has PaperNum there and the other
    // RogueSpin, so they cannot share one column list.
    EXPECT_EQ(findRecordType("static_3mins_director1")->columns()[12].name, "PaperNum");
    EXPECT_EQ(findRecordType("static_level_director1")->columns()[12].name, "RogueSpin");
    EXPECT_EQ(findRecordType("static_level_director20")->name(), "static_level_director20");
}

}  // namespace
}  // namespace game
