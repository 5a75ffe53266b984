/*
 * Checks where the level manager places monsters and traps, and which values it hands to the
 * spawner. The tests either ask for a point and measure the returned position, or call a level
 * method and read back what the fixture's spawner recorded in `monsters` and `log.calls`.
 * Positions mostly depend on hero->pos, so a test that needs a certain hero position sets it
 * before the call. Recorded monsters pile up, so a test that makes several groups clears the list
 * in between. The falling trap test alone runs a fight through time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/world/LevelManager.h"
#include "tests/battle/world/DirectorFixture.h"

namespace game::testing {
namespace {

using LevelSpawnPointsTest = DirectorFixture;

// Slack for distances worked out again from float coordinates, where exact equality would fail on
// rounding.
constexpr float kEps = 1e-4f;

// Leaves z out, because a spawn point has its own depth: an open field point lies at z -3 while
// the hero is at z -1.
float Planar(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST_F(LevelSpawnPointsTest, TheLinePatternFillsTwoRowsOfTwelveAboveAndBelowTheHero) {
    // With the hero off centre, the test shows that the columns ignore its x of 2, while the rows
    // lie 3.5 above and below its y of -1, at 2.5 and -4.5.
    hero->pos = {2, -1, -1};
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        const engine::Vec3 p = level->GetLinePoint(i);
        const int column = i < 12 ? i : i - 12;  // past 24 the lower row goes on to the right
        EXPECT_FLOAT_EQ(p.x, column * 0.625f - 3.5f);
        EXPECT_FLOAT_EQ(p.y, i < 12 ? 2.5f : -4.5f);
        EXPECT_EQ(p.z, 0);
    }
    EXPECT_FLOAT_EQ(level->GetLinePoint(11).x, 3.375f);
}

TEST_F(LevelSpawnPointsTest, TheCirclePatternKeepsEveryMonsterOnARingRoundTheHero) {
    for (int i = 0; i < 40; ++i) {
        const engine::Vec3 p = level->GetCirclePoint(i);
        EXPECT_NEAR(Planar(p, hero->pos), 3.8f, kEps) << i;
        // Each index turns the point by 7.2 radians, and atan2 reports angles between -pi and pi,
        // so the expected angle is folded into that range. Index 1 gives 7.2 - 6.2832 = 0.9168.
        // The tolerance is wider than kEps because the product grows to 280.8 and its float error
        // grows with it.
        EXPECT_NEAR(std::atan2(p.y - hero->pos.y, p.x - hero->pos.x),
                    std::remainder(i * 7.2f, 2 * 3.14159265f), 1e-3f)
            << i;
    }
}

TEST_F(LevelSpawnPointsTest, RandomPointsFollowTheMapKind) {
    // An x of 10 is far outside the corridor and the arena, so those cases pass only if their
    // points ignore the hero's x.
    hero->pos = {10, -3, -1};
    struct Case {
        int mapKind;
        float distPlus;
        const char* what;
    };
    const Case cases[] = {{1, 0, "open field"},
                          {1, 3, "open field in a big wave"},
                          {2, 0, "corridor"},
                          {3, 0, "arena"},
                          {7, 0, "unknown kind"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level->mapKind = c.mapKind;
        level->distPlus = c.distPlus;
        // The points are random, so many draws are held against the bounds of the area.
        for (int i = 0; i < 200; ++i) {
            const engine::Vec3 p = level->GetNormalPoint();
            switch (c.mapKind) {
                case 1:
                    // A ring round the hero, from 4 to 6 away, that distPlus pushes outwards: with
                    // 3 it runs from 7 to 9.
                    EXPECT_GE(Planar(p, hero->pos), c.distPlus + 4 - kEps);
                    EXPECT_LE(Planar(p, hero->pos), c.distPlus + 6 + kEps);
                    EXPECT_FLOAT_EQ(p.z, -3);
                    break;
                case 2:
                    // The corridor is centred on x 0. Only y follows the hero, 4.5 to 5 above or
                    // below it.
                    EXPECT_LE(std::abs(p.x), 2.5f);
                    EXPECT_GE(std::abs(p.y - hero->pos.y), 4.5f - kEps);
                    EXPECT_LE(std::abs(p.y - hero->pos.y), 5 + kEps);
                    EXPECT_FLOAT_EQ(p.z, -2);
                    break;
                case 3:
                    // The arena ring is measured from the origin, not from the hero.
                    EXPECT_GE(std::hypot(p.x, p.y), 3 - kEps);
                    EXPECT_LE(std::hypot(p.x, p.y), 5 + kEps);
                    break;
                default:
                    EXPECT_EQ(p, engine::Vec3{});
            }
        }
    }
}

TEST_F(LevelSpawnPointsTest, SpecialGroupsStandInTwoFormationsOrAtRandomPoints) {
    const MonsterAttributeRow& row = *static_monster_attribute::Find(6);
    level->mapKind = 1;
    level->curIndex = 3;  // special groups grow with the round index, not the monster level
    // Differs from curIndex so that scaling by the wrong one shows: the stats below need three
    // steps of HpAdd and DphAdd, not one.
    level->curLv = 1;

    level->insSpecial(4, 6, 5, 1.5f);
    ASSERT_EQ(spawner->monsters.size(), 5u);
    // F1 is above the hero on one side, F2 below it on the other.
    const engine::Vec3 f1 = spawner->monsters[0].spawn.pos;
    // Five monsters split into two and three, so index 2 is the first of the second formation.
    const engine::Vec3 f2 = spawner->monsters[2].spawn.pos;
    // The side is left open, hence the absolute value. The second formation must then stand on the
    // opposite side.
    EXPECT_FLOAT_EQ(std::abs(f1.x - hero->pos.x), 3);
    EXPECT_FLOAT_EQ(f1.y, hero->pos.y + 4.5f);
    EXPECT_FLOAT_EQ(f2.x - hero->pos.x, -(f1.x - hero->pos.x));
    EXPECT_FLOAT_EQ(f2.y, hero->pos.y - 4.5f);
    const engine::Vec3 expected[] = {
        f1, {f1.x + 0.5f, f1.y, 0}, f2, {f2.x + 0.5f, f2.y, 0}, {f2.x - 0.5f, f2.y, 0}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const EnemySpawn& s = spawner->monsters[i].spawn;
        EXPECT_EQ(s.pos, expected[i]);
        EXPECT_EQ(s.specialType, 4);
        EXPECT_EQ(s.hp, row.Hp + 3 * row.HpAdd);
        EXPECT_EQ(s.dmg, row.Dph + 3 * row.DphAdd);
        EXPECT_FLOAT_EQ(s.monsterStrength, 1.5f);
    }

    spawner->monsters.clear();
    // Forty split into twenty and twenty, so the second formation starts at index 20.
    level->insSpecial(1, 6, 40, 1);
    ASSERT_EQ(spawner->monsters.size(), 40u);
    const engine::Vec3 g1 = spawner->monsters[0].spawn.pos;
    const engine::Vec3 g2 = spawner->monsters[20].spawn.pos;
    // The last three of each formation stand on its own base point, the same place as its first
    // member.
    for (int i = 17; i < 20; ++i) {
        EXPECT_EQ(spawner->monsters[static_cast<std::size_t>(i)].spawn.pos, g1) << i;
        EXPECT_EQ(spawner->monsters[static_cast<std::size_t>(i + 20)].spawn.pos, g2) << i;
    }

    spawner->monsters.clear();
    level->insSpecial(2, 6, 6, 1);
    ASSERT_EQ(spawner->monsters.size(), 6u);
    // Type 2 takes random points instead of formations, and on map kind 1 those begin 4 away from
    // the hero.
    for (const SpawnedMonster& m : spawner->monsters) {
        EXPECT_GE(Planar(m.spawn.pos, hero->pos), 4 - kEps);
        EXPECT_EQ(m.spawn.specialType, 2);
    }
    spawner->monsters.clear();
    // Neither a count of zero nor row id 999 may leave a monster behind.
    level->insSpecial(4, 6, 0, 1);
    level->insSpecial(4, 999, 5, 1);
    EXPECT_TRUE(spawner->monsters.empty());
}

TEST_F(LevelSpawnPointsTest, EachTrapKindPlacesItsTraps) {
    // With the hero at y 2, traps above it come at 6.5 and the one below at -2.5, which is 4.5
    // either way. The pair of kind 3 stands 1.5 to each side of x 1, and kind 9 adds no call.
    hero->pos = {1, 2, -1};
    level->insTrap(1);
    level->insTrap(3);
    level->insTrap(9);
    EXPECT_EQ(spawner->log.calls,
              (std::vector<std::string>{"SpawnTrap(1, 0, 6.5)", "SpawnAllocTrap(2, 1, -0.5, 6.5)",
                                        "SpawnAllocTrap(2, 2, 2.5, -2.5)"}));
}

TEST_F(LevelSpawnPointsTest, FallingTrapsComeEveryOneAndAHalfSecondsAboveWhereTheHeroIsThen) {
    Round trapRound;
    trapRound.trap = 2;
    // Outlasts the 6.75 seconds that the loop below advances, so the round cannot end while traps
    // are still being counted.
    trapRound.keep = 60;
    SetChapter({trapRound, {}});
    StartFight();
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) {
        // The hero moves before time advances, because a trap takes the hero's position at the
        // moment it falls. It lands 5 above, so y 2 gives 7, and its x alternates between 1.7 and
        // -1.7.
        hero->pos = {0, static_cast<float>(i), -1};
        expected.push_back("SpawnTrap(2, " + std::string(i % 2 == 0 ? "1.7" : "-1.7") + ", " +
                           std::to_string(i + 5) + ")");
        Advance(i == 0 ? 0.75f : 1.5f);  // trap i falls at 1.5 i s, in the middle of this step
    }
    std::vector<std::string> traps;
    // The fight may log other spawner calls too, so only those that begin with SpawnTrap are
    // compared.
    for (const std::string& call : spawner->log.calls)
        if (call.rfind("SpawnTrap", 0) == 0) traps.push_back(call);
    EXPECT_EQ(traps, expected);
}

TEST_F(LevelSpawnPointsTest, BossFiveSummonsMonsterFiveAtItsPointWithTheMonsterLevel) {
    // Unlike the special groups, this summon scales with curLv, so level 2 adds HpAdd twice.
    level->curLv = 2;
    level->InsPositionEnemy({1, 2, 3});
    const MonsterAttributeRow& row = *static_monster_attribute::Find(5);
    ASSERT_EQ(spawner->monsters.size(), 1u);
    const EnemySpawn& s = spawner->monsters[0].spawn;
    EXPECT_EQ(s.id, row.CharacterId);
    EXPECT_EQ(s.pos, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(s.hp, row.Hp + 2 * row.HpAdd);
    EXPECT_FLOAT_EQ(s.monsterStrength, 1);
    EXPECT_EQ(s.specialType, 0);
}

TEST_F(LevelSpawnPointsTest, ChallengeMapsDrawMonstersFromTheirOwnFrames) {
    const MonsterAttributeRow& row = *static_monster_attribute::Find(5);
    const struct {
        int mapKind;
        const std::string& move;
        const std::string& dead;
    } cases[] = {{1, row.MoveKey, row.DeadKey}, {2, row.GoldmoveKey, row.GolddeadKey}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mapKind);
        // This global picks the animation frames. It is separate from level->mapKind, which picks
        // the spawn area.
        GlabolData::CurMapKind = c.mapKind;
        spawner->monsters.clear();
        level->InsPositionEnemy({});
        ASSERT_EQ(spawner->monsters.size(), 1u);
        const EnemySpawn& s = spawner->monsters[0].spawn;
        // The row keeps a frame as text, x and y joined by a bar, so the parsed numbers are joined
        // again for the comparison: 16 and 0 become 16|0.
        EXPECT_EQ(std::to_string(s.normalX) + "|" + std::to_string(s.normalY), c.move);
        EXPECT_EQ(std::to_string(s.deadX) + "|" + std::to_string(s.deadY), c.dead);
        // From here on the values are the same on both map kinds; only the start frames differ.
        EXPECT_EQ(s.normalLen, row.MoveLen);
        EXPECT_EQ(s.deadLen, row.DeadLen);
        EXPECT_FLOAT_EQ(s.scale, 0.8f);
        EXPECT_EQ(s.drop, row.Drop);
    }
}

}  // namespace
}  // namespace game::testing
