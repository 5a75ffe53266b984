/*
 * Checks the static battle state in GlabolData: what RefreshData clears and what it keeps, how
 * BulletCDLevel reports a change to the hero manager, how weapon ids become content names, and
 * that HP and ATK mirror PlayerData. The state is static and outlives a test, so the tests that
 * write to it use a fixture that resets it on both sides. The last two tests only read and need no
 * fixture.
 */
#include "core/state/GlabolData.h"

#include <gtest/gtest.h>

#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "tests/core/state/StateFakes.h"
#include "tests/engine/app/EngineFixture.h"

namespace game {
namespace {

// The engine is set up before the reset and torn down after it, so the statics are put back while
// the engine still exists.
class GlabolDataTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GlabolData::ResetStatics();
    }
    void TearDown() override {
        GlabolData::ResetStatics();
        EngineFixture::TearDown();
    }
};

TEST_F(GlabolDataTest, AFightStartResetsTheBuffLevelsOnly) {
    EXPECT_EQ(GlabolData::GameTimeScale, 1.0f);
    EXPECT_EQ(GlabolData::CurMapKind, 1);
    EXPECT_EQ(GlabolData::CurMapID, 1);

    // Each buff level gets a non-zero value first; otherwise the zeros expected after the refresh
    // would prove nothing.
    for (int* level : {&GlabolData::BulletScale, &GlabolData::BulletSpdPlus, &GlabolData::ReductionDmg,
                       &GlabolData::ExpPlus, &GlabolData::HpRegen, &GlabolData::BulletLifeCirclePlus,
                       &GlabolData::MoveSpeedLv, &GlabolData::MoreAckSpdLv, &GlabolData::MoreDmgLv}) {
        *level = 5;
    }
    GlabolData::MoreDmgPer = 0.5f;
    GlabolData::InHexCheck = true;
    // From here on, the values differ from their defaults and must survive the refresh, so a new
    // field belongs either to this group or to the cleared one above.
    GlabolData::BulletCD = 4;
    GlabolData::MirrorPos = {1, 2, 3};
    GlabolData::WeaponSkillList = {3, 9};
    GlabolData::CurMapKind = 2;
    GlabolData::CurMapID = 3;
    GlabolData::Boss4State2Times = 2;
    GlabolData::Boss4State3Times = 1;
    GlabolData::Boss4FirstPosX = 1.5f;
    GlabolData::OverrideZ = -2;

    GlabolData::RefreshData();

    for (int level : {GlabolData::BulletScale, GlabolData::BulletSpdPlus, GlabolData::ReductionDmg,
                      GlabolData::ExpPlus, GlabolData::HpRegen, GlabolData::BulletLifeCirclePlus,
                      GlabolData::MoveSpeedLv, GlabolData::MoreAckSpdLv, GlabolData::MoreDmgLv}) {
        EXPECT_EQ(level, 0);
    }
    EXPECT_EQ(GlabolData::MoreDmgPer, 0.0f);
    EXPECT_FALSE(GlabolData::InHexCheck);
    EXPECT_EQ(GlabolData::BulletCD, 4);
    EXPECT_EQ(GlabolData::MirrorPos, engine::Vec3(1, 2, 3));
    EXPECT_EQ(GlabolData::WeaponSkillList, (std::vector<int>{3, 9}));
    EXPECT_EQ(GlabolData::CurMapKind, 2);
    EXPECT_EQ(GlabolData::CurMapID, 3);
    EXPECT_EQ(GlabolData::Boss4State2Times, 2);
    EXPECT_EQ(GlabolData::Boss4State3Times, 1);
    EXPECT_EQ(GlabolData::Boss4FirstPosX, 1.5f);
    EXPECT_EQ(GlabolData::OverrideZ, -2.0f);
    EXPECT_EQ(GlabolData::GameTimeScale, 1.0f);
}

TEST_F(GlabolDataTest, BulletCDLevelRescalesOnlyOnAChange) {
    auto& hero = testing::Spawn<testing::RecordingHeroManager>("HeroManager");
    IHeroManager::SetInstance(&hero);
    engine::LogCapture log;

    GlabolData::BulletCDLevel(0);
    // The logged pair is the level before the call and the level asked for; the third call below
    // logs 2 and 2.
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Info, "0  AAA 0"));
    EXPECT_EQ(hero.manaChanges, 0);

    GlabolData::BulletCDLevel(2);
    EXPECT_TRUE(log.contains("0  AAA 2"));
    EXPECT_EQ(GlabolData::MoreAckSpdLv, 2);
    EXPECT_EQ(hero.manaChanges, 1);

    // Asking for the level already held still logs but does not notify the hero manager, so the
    // count stays at 1.
    GlabolData::BulletCDLevel(2);
    EXPECT_TRUE(log.contains("2  AAA 2"));
    EXPECT_EQ(hero.manaChanges, 1);

    // Once the battle scene is gone the level still changes, and nothing dangles.
    engine::destroy(hero.sceneObject());
    GlabolData::BulletCDLevel(3);
    EXPECT_EQ(GlabolData::MoreAckSpdLv, 3);
    IHeroManager::SetInstance(nullptr);
}

TEST(GlabolDataNames, WeaponContentIds) {
    // The cases pin both ranges: 1 to 9 give W001 to W009, and 101 to 109 give J001 to J009. The
    // neighbours 0, 10, 100 and 110 and a negative id give an empty name.
    const std::vector<std::pair<int, std::string>> cases{
        {1, "W001"}, {9, "W009"}, {101, "J001"}, {105, "J005"}, {109, "J009"},
        {0, ""},     {10, ""},    {100, ""},     {110, ""},     {-1, ""},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(GlabolData::GetWeaponNameByWeaponId(id), name) << id;
}

TEST(GlabolDataTotals, ReadThePlayersTotals) {
    EXPECT_EQ(GlabolData::HP(), PlayerData::HP);
    EXPECT_EQ(GlabolData::ATK(), PlayerData::ATK);
}

}  // namespace
}  // namespace game
