/*
 * Checks the table compiler at three levels: tables compiled by the build are compared with known
 * bytes and read back through TabManager, compileCsv is called in memory with faulty text, and the
 * finished tool is run as a process. The build has to define TABC_FIXTURE_ASSETS and TABC_EXE. The
 * resource root and the loaded tables are shared by the whole process, so the loader test puts the
 * root back and resets TabManager when it is done.
 */
#include "tools/tabc/TableCompiler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabManager.h"
#include "engine/base/Log.h"
#include "engine/res/Resources.h"

namespace game::tabc {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line-end translation away from the bytes. A file that cannot be opened gives
// an empty vector, so the comparison fails instead of the read.
std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Tabc, FixturesRoundTripThroughTheBuildRuleAndTheLoader) {
    const fs::path assets = TABC_FIXTURE_ASSETS;
    // One record, low byte first: four bytes for OrderId 7, two for the text length 2, the letters
    // "ab", then four for PaperId, where 0x012C is 300. The loader must return the same three
    // values below.
    EXPECT_EQ(fileBytes(assets / "Tabs" / "static_paper_data"),
              (std::vector<std::uint8_t>{0x07, 0, 0, 0, 0x02, 0, 0x61, 0x62, 0x2C, 0x01, 0, 0}));

    const fs::path savedRoot = engine::Resources::root();
    engine::Resources::setRoot(assets);
    TabManager::Reset();
    engine::LogCapture log;
    // EXPECT lets the test go on after a failed load, so the saved root is restored on the next
    // line either way.
    EXPECT_TRUE(TabManager::ThreadLoad());
    engine::Resources::setRoot(savedRoot);

    EXPECT_EQ(TabManager::totalCount(), 3);
    const static_paper_data& paper = static_paper_data::Tables->at(7);
    EXPECT_EQ(paper.PaperName, "ab");
    EXPECT_EQ(paper.PaperId, 300);

    ASSERT_NE(static_config_value::Find("14"), nullptr);
    EXPECT_EQ(static_config_value::Find("14")->Value, "2,5");
    EXPECT_EQ(static_config_value::Find("14")->DESC, "say \"hi\"\r\nnext line");
    EXPECT_EQ(static_config_value::Find("8")->DESC, "中文说明");
    EXPECT_EQ(static_config_value::Find("8")->Value, "");

    const static_character_attribute& hero = static_character_attribute::Tables->at(2);
    EXPECT_EQ(hero.ChineseName, "法师");
    EXPECT_EQ(hero.Dph, 70);
    EXPECT_EQ(hero.ExpLevelPlus, "1.25");
    EXPECT_EQ(hero.SkillRecharge, 40);
    TabManager::Reset();
}

TEST(Tabc, ErrorsNameFileRowAndColumn) {
    const std::string header = "OrderId,PaperName,PaperId\n";
    struct Case {
        std::string record;
        std::string csv;
        std::string error;
    };
    // Rows count from 1 with the header as row 1, so the first record is row 2. The limits are
    // tried one step beyond: 2147483648 is one above the largest 32-bit integer, and 65536 bytes
    // one above what a 16-bit length can hold. \xC3 opens a two-byte UTF-8 character, which the
    // comma cuts short.
    const std::vector<Case> cases{
        {"static_paper_data", "OrderId,Name,PaperId\n1,a,2\n",
         "t.csv: row 1, column 2 (PaperName): the header names \"Name\", static_paper_data expects "
         "\"PaperName\""},
        {"static_paper_data", "OrderId,PaperName\n",
         "t.csv: row 1, column 3 (PaperId): the header names \"nothing\""},
        {"static_paper_data", header + "1,a,2\n2,b,x3\n",
         "t.csv: row 3, column 3 (PaperId): \"x3\" is not a 32-bit integer"},
        {"static_paper_data", header + "1,a,\n",
         "t.csv: row 2, column 3 (PaperId): \"\" is not a 32-bit integer"},
        {"static_paper_data", header + "2147483648,a,1\n",
         "t.csv: row 2, column 1 (OrderId): \"2147483648\" is not"},
        {"static_paper_data", header + "1,a\n",
         "t.csv: row 2, column 3 (PaperId): the row has 2 cells, the record 3"},
        {"static_paper_data", header + "1,\"a,1\n", "t.csv: row 2: a quoted cell is never closed"},
        {"static_paper_data", header + "1," + std::string(65536, 'x') + ",1\n",
         "t.csv: row 2, column 2 (PaperName): text of 65536 bytes is longer than 65535"},
        {"static_paper_data", header + "1,\xC3,1\n", "t.csv: row 2, column 2 (PaperName): not UTF-8"},
        {"static_nothing", header, "t.csv: no record type is named \"static_nothing\""},
        {"static_paper_data", "", "t.csv: row 1: the header row is missing"},
    };
    for (const Case& c : cases) {
        const CompileResult result = compileCsv(c.record, c.csv, "t.csv");
        ASSERT_TRUE(result.error) << c.error;
        // rfind from position 0 can match only at the start, so the expected text is a prefix and
        // may leave out the end of a long message.
        EXPECT_EQ(result.error->rfind(c.error, 0), 0u) << *result.error;
        EXPECT_TRUE(result.bytes.empty());
    }
    // A plus sign and a trailing blank line are accepted.
    EXPECT_FALSE(compileCsv("static_paper_data", header + "1,a,+2\n\n", "t.csv").error);
    // The last line may lack its line end, and text may be empty: 4 bytes, 2 for the length, none
    // of text and 4 more make 10.
    EXPECT_EQ(compileCsv("static_paper_data", header + "65535,,-1", "t.csv").bytes.size(), 10u);
}

TEST(Tabc, TheToolWritesNothingForABadTable) {
    const fs::path dir = fs::temp_directory_path() / ("tabc_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it.
    std::ofstream(dir / "static_paper_data.csv") << "OrderId,PaperName,PaperId\n1,a,oops\n";
    // The test never creates the "out" folder, so the good run further down also shows that the
    // tool does so itself.
    const fs::path out = dir / "out" / "static_paper_data";
    const std::string command = std::string(TABC_EXE) + " " + (dir / "static_paper_data.csv").string() + " " +
                                out.string() + " 2>" + (dir / "err.txt").string();
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists(out));
    std::ifstream err(dir / "err.txt");
    const std::string message((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find("static_paper_data.csv: row 2, column 3 (PaperId)"), std::string::npos) << message;

    std::ofstream(dir / "static_paper_data.csv") << "OrderId,PaperName,PaperId\n1,a,2\n";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // 4 + 2 + 1 + 4 bytes, for the one-letter name "a".
    EXPECT_EQ(fileBytes(out).size(), 11u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game::tabc
