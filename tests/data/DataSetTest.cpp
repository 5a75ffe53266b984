// The shipped data set, loaded from the build's assets through the game's own
// loader: every table loads, every reference lands, and the checks name the
// table, row and column of what is wrong.

#include <gtest/gtest.h>

#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/RecordType.h"
#include "core/data/TabManager.h"
#include "engine/res/Resources.h"
#include "tests/data/DataChecks.h"

namespace game::datacheck {
namespace {

class DataSet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Resources::setRoot(GAME_BINARY_DIR "/assets");
        TabManager::Reset();
        loaded_ = TabManager::ThreadLoad();
    }
    static void TearDownTestSuite() { TabManager::Reset(); }

    static std::string run(void (*check)(Report&)) {
        Report report;
        check(report);
        return report.text();
    }

    static inline bool loaded_ = false;
};

// Replaces a table for one test, keeping the real one to put back.
template <class T>
class Altered {
public:
    template <class Change>
    explicit Altered(Change change) : saved_(*T::Tables) {
        TableMap<int, T> copy;
        for (auto [key, row] : saved_) {
            if (change(key, row)) copy.add(key, row);
        }
        T::Tables = std::move(copy);
    }
    ~Altered() { T::Tables = std::move(saved_); }
    Altered(const Altered&) = delete;
    Altered& operator=(const Altered&) = delete;

private:
    TableMap<int, T> saved_;
};

TEST_F(DataSet, EveryTableLoadsThroughTheGameLoader) {
    ASSERT_TRUE(loaded_) << (TabManager::Failure() ? TabManager::Failure()->table + ": " + TabManager::Failure()->message
                                                  : std::string("tables missing"));
    EXPECT_EQ(TabManager::totalCount(), static_cast<int>(allRecordTypes().size()));
    for (const RecordType* type : allRecordTypes()) {
        EXPECT_TRUE(type->isLoaded()) << type->name();
        EXPECT_GT(type->rowCount(), 0u) << type->name() << " has no rows";
    }
}

TEST_F(DataSet, ScannedTablesRunFromOneWithoutGapsAndKeysAreUnique) { EXPECT_EQ(run(checkScannedTables), ""); }
TEST_F(DataSet, HeroesWeaponsBuffsAndGearSkills) { EXPECT_EQ(run(checkHeroesAndWeapons), ""); }
TEST_F(DataSet, MonstersBossesPathsAndGems) { EXPECT_EQ(run(checkMonstersAndBosses), ""); }
TEST_F(DataSet, EveryDirectorIsPlayableAndEndsWithItsThirdBoss) { EXPECT_EQ(run(checkDirectors), ""); }
TEST_F(DataSet, GearUpgradesMergesTalentsAndAccountLevels) { EXPECT_EQ(run(checkGearAndGrowth), ""); }
TEST_F(DataSet, RewardsNameRealItemsHeroesAndGear) { EXPECT_EQ(run(checkRewardsAndItems), ""); }
TEST_F(DataSet, ShopGoodsCratesAndPacks) { EXPECT_EQ(run(checkShop), ""); }
TEST_F(DataSet, ChaptersChallengeTasksSignInFundMailAndUnlocks) { EXPECT_EQ(run(checkActivities), ""); }
TEST_F(DataSet, TextsSoundsAndNamedConstants) { EXPECT_EQ(run(checkTextsAndSounds), ""); }

TEST_F(DataSet, AFaultIsReportedWithItsTableRowAndColumn) {
    {
        // A director whose last round is no boss, and a round naming a monster that does not exist.
        Altered<static_level_director1> broken([](int key, static_level_director1& row) {
            if (key == 16) row.EventWave = 0, row.TimeGive = "30", row.PathId = "1", row.MonsterId = "1";
            if (key == 2) row.MonsterId = "1|99";
            return true;
        });
        const std::string text = run(checkDirectors);
        EXPECT_NE(text.find("static_level_director1 row 16, column EventWave"), std::string::npos) << text;
        EXPECT_NE(text.find("static_level_director1 row 2, column MonsterId: monster 99"), std::string::npos) << text;
        EXPECT_NE(text.find("static_level_director1: holds 2 boss rounds"), std::string::npos) << text;
    }
    {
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
        EXPECT_NE(text.find("static_gear_data row 3, column Name: names \"no_such_text\""), std::string::npos) << text;
    }
    EXPECT_EQ(run(checkDirectors) + run(checkScannedTables) + run(checkGearAndGrowth), "") << "tables restored";
}

}  // namespace
}  // namespace game::datacheck
