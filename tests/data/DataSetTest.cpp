// The shipped data set, loaded from the build's assets through the game's own
// loader: every table loads, every reference lands, and the checks name the
// table, row and column of what is wrong.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/RecordType.h"
#include "core/data/TabManager.h"
#include "engine/res/Resources.h"
#include "tests/data/DataChecks.h"

namespace game::datacheck {
namespace {

// Loads the built assets into process-wide tables and runs check functions over them, each filling
// a Report whose text stays empty when nothing is wrong. The area tests expect that empty text
// from the shipped rows. The fault tests put an edited copy of a table in place, expect the report
// to name the damage, and rely on Altered to put the real rows back. Because the tables are shared
// by the tests of a suite, both fault tests end by running their checks again and expecting
// silence.
class DataSet : public ::testing::Test {
protected:
    // GoogleTest calls this once per suite, and DataSetArea inherits it, so the tables are loaded
    // for that suite as well as for DataSet. The root has to be set before ThreadLoad, which reads
    // the assets under it.
    static void SetUpTestSuite() {
        engine::Resources::setRoot(GAME_BINARY_DIR "/assets");
        TabManager::Reset();
        loaded_ = TabManager::ThreadLoad();
    }
    static void TearDownTestSuite() { TabManager::Reset(); }

    // Gives a check a fresh Report, so problems found by one check do not show up in the text of
    // the next.
    static std::string run(void (*check)(Report&)) {
        Report report;
        check(report);
        return report.text();
    }

    // Static because SetUpTestSuite runs before a fixture object exists. One test asserts it; the
    // others go straight to their checks.
    static inline bool loaded_ = false;
};

// Replaces a table for one test, keeping the real one to put back.
template <class T>
class Altered {
public:
    using Map = std::remove_cvref_t<decltype(*T::Tables)>;

    // Builds the replacement row by row. change gets a row taken by value, so its edits reach the
    // copy while saved_ keeps the real one. Returning false leaves the row out: a change of "key
    // != 7" yields a table without row 7.
    template <class Change>
    explicit Altered(Change change) : saved_(*T::Tables) {
        Map copy;
        for (auto [key, row] : saved_) {
            if (change(key, row)) copy.add(key, row);
        }
        T::Tables = std::move(copy);
    }
    // Restoring in the destructor means the real rows also come back when an expectation fails or
    // a test returns early. Copying is deleted because two holders would both write back on their
    // way out.
    ~Altered() { T::Tables = std::move(saved_); }
    Altered(const Altered&) = delete;
    Altered& operator=(const Altered&) = delete;

private:
    Map saved_;
};

TEST_F(DataSet, EveryTableLoadsThroughTheGameLoader) {
    // A load can fail without a recorded Failure, so the message tests the pointer before reading
    // table and message from it. The assertion is fatal, since row counts of tables that did not
    // load would only add noise.
    ASSERT_TRUE(loaded_) << (TabManager::Failure()
                                 ? TabManager::Failure()->table + ": " + TabManager::Failure()->message
                                 : std::string("tables missing"));
    // Compares the loader's own total with the list of record types, so a table known to one side
    // and not the other shows up.
    EXPECT_EQ(TabManager::totalCount(), static_cast<int>(allRecordTypes().size()));
    for (const RecordType* type : allRecordTypes()) {
        EXPECT_TRUE(type->isLoaded()) << type->name();
        EXPECT_GT(type->rowCount(), 0u) << type->name() << " has no rows";
    }
}

// Each area of the set, checked through the same report.
struct Area {
    const char* name;
    void (*check)(Report&);
};

// Takes the loaded tables and run from DataSet and adds the Area as parameter, which gives each
// check a test of its own.
class DataSetArea : public DataSet, public ::testing::WithParamInterface<Area> {};

TEST_P(DataSetArea, HasNoProblem) {
    // Comparing with the empty string instead of testing a flag makes a failure print the whole
    // list of problems.
    EXPECT_EQ(run(GetParam().check), "");
}

// The last argument turns the area's name into the test's name. GoogleTest wants such names unique
// and made of letters and digits, which is why they are run together.
INSTANTIATE_TEST_SUITE_P(
    Areas, DataSetArea,
    ::testing::Values(Area{"ScannedTablesRunFromOneWithoutGapsAndKeysAreUnique", checkScannedTables},
                      Area{"HeroesWeaponsBuffsAndGearSkills", checkHeroesAndWeapons},
                      Area{"MonstersBossesPathsAndGems", checkMonstersAndBosses},
                      Area{"EveryDirectorIsPlayableAndEndsWithItsThirdBoss", checkDirectors},
                      Area{"GearUpgradesMergesTalentsAndAccountLevels", checkGearAndGrowth},
                      Area{"RewardsNameRealItemsGearAndHeroes", checkRewardsAndItems},
                      Area{"ShopGoodsCratesAndPacks", checkShop},
                      Area{"ChaptersChallengeTasksSignInFundMailAndUnlocks", checkActivities},
                      Area{"TextsSoundsAndNamedConstants", checkTextsAndSounds}),
    [](const ::testing::TestParamInfo<Area>& info) { return std::string(info.param.name); });

// Each inner block limits the life of one Altered, so its table is restored before the next block
// alters another.
TEST_F(DataSet, AFaultIsReportedWithItsTableRowAndColumn) {
    {
        // A director whose last round is no boss, and a round naming a monster that does not exist.
        Altered<static_level_director1> broken([](int key, static_level_director1& row) {
            // Clearing EventWave takes one boss round away, and the other three columns are filled
            // as for an ordinary round. The one edit has to raise two problems: the one at row 16
            // and the count of 2 boss rounds.
            if (key == 16) row.EventWave = 0, row.TimeGive = "30", row.PathId = "1", row.MonsterId = "1";
            // The column holds a list split by bars. The report has to single out 99 from "1|99",
            // not just reject the row.
            if (key == 2) row.MonsterId = "1|99";
            return true;
        });
        const std::string text = run(checkDirectors);
        EXPECT_NE(text.find("static_level_director1 row 16, column EventWave"), std::string::npos) << text;
        EXPECT_NE(text.find("static_level_director1 row 2, column MonsterId: monster 99"), std::string::npos)
            << text;
        EXPECT_NE(text.find("static_level_director1: holds 2 boss rounds"), std::string::npos) << text;
    }
    {
        // Leaves a hole between rows 6 and 8. The report still has to name row 7, although no such
        // row is there to look at.
        Altered<static_item_data> gap([](int key, const static_item_data&) { return key != 7; });
        const std::string text = run(checkScannedTables);
        EXPECT_NE(text.find("static_item_data row 7, column OrderId: is missing"), std::string::npos) << text;
    }
    {
        Altered<static_gear_data> unnamed([](int key, static_gear_data& row) {
            if (key == 3) row.Name = "no_such_text";
            return true;
        });
        const std::string text = run(checkGearAndGrowth);
        EXPECT_NE(text.find("static_gear_data row 3, column Name: names \"no_such_text\""), std::string::npos)
            << text;
    }
    EXPECT_EQ(run(checkDirectors) + run(checkScannedTables) + run(checkGearAndGrowth), "")
        << "tables restored";
}

// Each rule the lobby and the game server need of the tables, broken once.
TEST_F(DataSet, ARuleOfTheLobbyOrTheServerBrokenByATableEditIsReported) {
    struct Case {
        const char* name;
        // The returned string is complete before the lambda's local Altered is destroyed, so the
        // check sees the edited table and the caller gets the text after the real one is back.
        std::function<std::string()> run;  // alters a table, checks, restores
        std::string expected;
    };
    const std::vector<Case> cases{
        {"gold price on a card offer",
         [] {
             Altered<static_product_data> gold([](int key, static_product_data& row) {
                 if (key == 15) row.CostId = 3;
                 return true;
             });
             return run(checkShop);
         },
         "static_product_data row 15, column CostId"},
        {"a chapter the lobby never opens",
         [] {
             Altered<static_mission_data> far([](int, static_mission_data& row) {
                 // Picks its rows by content instead of key: the ones of this type and target with
                 // no NextTask, so the end of a chain is what moves to "10".
                 if (row.Type == 3 && row.TargetType == 20 && row.NextTask == 0) row.Target = "10";
                 return true;
             });
             return run(checkActivities);
         },
         "chapter 10 is never reached"},
        {"gear in a mail",
         [] {
             Altered<static_mail_data> gear([](int key, static_mail_data& row) {
                 if (key == 5) row.AwardType = 17;
                 return true;
             });
             return run(checkActivities);
         },
         "static_mail_data row 5, column AwardType: item 17 cannot travel in a mail"},
        {"no gene from the level-up rewards",
         [] {
             Altered<static_reward_data> noGenes([](int, const static_reward_data& row) {
                 // The negation drops the matching rows, those with RewardId 3001 to 3999. ItemId
                 // is text, hence "4" in quotes. The damage is done in the reward table, yet the
                 // problem is expected under static_dna_data, where the need for the item arises.
                 return !(row.ItemType == 1 && row.ItemId == "4" && row.RewardId > 3000 &&
                          row.RewardId < 4000);
             });
             return run(checkGearAndGrowth);
         },
         "static_dna_data row 241, column PlayerLevel: core talent 1 opens at level 2"},
        {"an energy cap the lobby does not count with",
         [] {
             // This table is keyed by text, so the row is matched as "1" and not as a number.
             Altered<static_config_value> cap([](const std::string& key, static_config_value& row) {
                 if (key == "1") row.Value = "25";
                 return true;
             });
             return run(checkTextsAndSounds);
         },
         "static_config_value row 1, column Value: \"25\": the lobby counts energy with 30"},
        {"a server limit missing",
         [] {
             Altered<static_config_value> missing(
                 [](const std::string& key, const static_config_value&) { return key != "4"; });
             return run(checkTextsAndSounds);
         },
         "static_config_value row 4, column Value: the game server reads a whole number above 0 here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.run();
        // Looks for the expected text anywhere in the report, so an edit may cause further
        // problems without failing the case.
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
    // Runs the four checks the cases used. A table left altered by one of them would show up here.
    EXPECT_EQ(run(checkShop) + run(checkActivities) + run(checkGearAndGrowth) + run(checkTextsAndSounds), "")
        << "tables restored";
}

}  // namespace
}  // namespace game::datacheck
