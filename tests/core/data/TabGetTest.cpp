/*
 * Checks the lookups that turn a natural key, such as a weapon id or a reward group, into the
 * OrderId of a row. Each case puts a few rows straight into the static tables, with no file
 * involved, and then asks TabGet for them. The tables are shared by the whole process, so they are
 * reset before each case and once more at the end. The second test needs no table: it passes one
 * row to the gear arithmetic and checks the sums.
 */
#include "core/data/TabGet.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/data/TabManager.h"

namespace game {
namespace {

// Replaces the whole table of T with the given rows. The key is also written into OrderId, so a
// row and the key it is filed under agree. The binding copies each pair, because the elements of
// an initializer list are const.
template <class T>
void fill(std::initializer_list<std::pair<int, T>> rows) {
    T::Tables.emplace();
    for (auto [key, row] : rows) {
        row.OrderId = key;
        T::Tables->add(key, row);
    }
}

static_gear_data gear(const char* id) {
    static_gear_data r;
    r.WeaponId = id;
    return r;
}

// The tier is stored in PlayerLevel, which the list lookup compares; a row whose core is not 0 is
// left out of that list.
static_dna_data dna(int evolveId, int tier, int core) {
    static_dna_data r;
    r.EvolveId = evolveId;
    r.PlayerLevel = tier;
    r.Core = core;
    return r;
}

static_reward_data reward(int group) {
    static_reward_data r;
    r.RewardId = group;
    return r;
}

TEST(TabGet, LookupsByNaturalKey) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Case> cases{
        {"a key in two rows gives the lower OrderId",
         [] {
             // Rows 2 and 3 both hold G2, and 2 is the answer.
             fill<static_gear_data>({{1, gear("G1")}, {2, gear("G2")}, {3, gear("G2")}});
             EXPECT_EQ(TabGet::Get_static_gear_data_ORDERID("G2"), 2);
         }},
        {"texts compare exactly; an empty key matches an empty text",
         [] {
             fill<static_gear_data>({{1, gear("g1")}, {2, gear("")}, {3, gear("G1")}});
             EXPECT_EQ(TabGet::Get_static_gear_data_ORDERID("G1"), 3);
             EXPECT_EQ(TabGet::Get_static_gear_data_ORDERID(""), 2);
             EXPECT_EQ(TabGet::Get_static_gear_data_ORDERID("G1 "), 0);
         }},
        {"a row above the row count is never reached; a gap is passed over",
         [] {
             // Three rows means keys 1 to 3 are tried: 2 is missing and skipped, 3 is found, and 5
             // lies beyond the count although the row exists.
             fill<static_gear_data>({{1, gear("A")}, {3, gear("B")}, {5, gear("C")}});
             EXPECT_EQ(TabGet::Get_static_gear_data_ORDERID("B"), 3);
             EXPECT_EQ(TabGet::Get_static_gear_data_ORDERID("C"), 0);
         }},
        {"an unloaded table matches nothing",
         [] {
             // No fill here: the reset before the case leaves these tables unloaded. A single
             // lookup then answers 0 and a list lookup an empty list.
             EXPECT_EQ(TabGet::Get_static_character_attribute_ORDERID("C001"), 0);
             EXPECT_TRUE(TabGet::Get_static_reward_data_ORDERIDs(1).empty());
             EXPECT_EQ(TabGet::Get_static_dna_data_ORDERID(1), 0);
         }},
        {"two-key lookups need both to match",
         [] {
             // Both rows share CharacterId 30, so only the code can tell them apart.
             static_upgrade_data a, b;
             a.Code = 2, a.CharacterId = 30;
             b.Code = 3, b.CharacterId = 30;
             fill<static_upgrade_data>({{1, a}, {2, b}});
             EXPECT_EQ(TabGet::Get_static_upgrade_data_ORDERID(3, 30), 2);
             EXPECT_EQ(TabGet::Get_static_upgrade_data_ORDERID(3, 40), 0);
             static_award_level l1, l2;
             l1.Level = 4, l1.Sector = 1;
             l2.Level = 4, l2.Sector = 2;
             fill<static_award_level>({{1, l1}, {2, l2}});
             EXPECT_EQ(TabGet::Get_static_award_level_ORDERID(4, 2), 2);
             // With the sector left out the answer is row 1, which is both the first level 4 row
             // and the one in sector 1.
             EXPECT_EQ(TabGet::Get_static_award_level_ORDERID(4), 1);
         }},
        {"a reward group lists its rows in key order; an unknown one is empty",
         [] {
             fill<static_reward_data>({{1, reward(7)}, {2, reward(8)}, {3, reward(7)}});
             EXPECT_EQ(TabGet::Get_static_reward_data_ORDERIDs(7), (std::vector<int>{1, 3}));
             EXPECT_TRUE(TabGet::Get_static_reward_data_ORDERIDs(9).empty());
         }},
        {"talents: evolve ids in 1..200 then 241..261, tiers without core talents",
         [] {
             // Here the keys tried do not depend on the row count: seven rows are present, yet 200
             // and 250 are found. Keys 201 and 220 fall in the gap between the two ranges.
             fill<static_dna_data>({{1, dna(10, 1, 0)},
                                    {2, dna(11, 1, 1)},
                                    {3, dna(12, 1, 0)},
                                    {200, dna(13, 1, 0)},
                                    {201, dna(14, 1, 0)},
                                    {220, dna(15, 2, 0)},
                                    {250, dna(16, 2, 0)}});
             EXPECT_EQ(TabGet::Get_static_dna_data_ORDERID(16), 250);
             EXPECT_EQ(TabGet::Get_static_dna_data_ORDERID(15), 0);
             EXPECT_EQ(TabGet::Get_static_dna_data_ORDERID(13), 200);
             // Tier 1 is held by rows 1, 2, 3, 200 and 201; row 2 drops out for its core and 201
             // for its key.
             EXPECT_EQ(TabGet::Get_static_dna_data_ORDERIDS(1), (std::vector<int>{1, 3, 200}));
             // Row 250 has tier 2 and no core, and the single lookup finds it, but the tier list
             // does not include it.
             EXPECT_TRUE(TabGet::Get_static_dna_data_ORDERIDS(2).empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, rows from an earlier case would still be there for the case that expects
        // unloaded tables.
        TabManager::Reset();
        c.run();
    }
    TabManager::Reset();
}

TEST(GearAttribute, HealthWinsOverAttackAndLevelOneHasNoUpgradePart) {
    // The value is base + (level - 1) * upgrade + evolve. Health gives 100 + 0 + 20 = 120 at level
    // 1 and 100 + 30 + 20 = 150 at level 4; attack gives 50 + 10 + 7 = 67 at level 3.
    static_upgrade_data row;
    row.BaseAtk = 50, row.UpgradeATK = 5, row.EvolveATK = 7;
    row.BaseHp = 100, row.UpgradeHp = 10, row.EvolveHp = 20;
    EXPECT_EQ(gearAttributeAt(row, 1).ValueType, GearAttribute::kHealth);
    EXPECT_EQ(gearAttributeAt(row, 1).Value, 120);
    EXPECT_EQ(gearAttributeAt(row, 4).Value, 150);
    // A base health of 0 is enough to switch to attack, even though the other two health fields
    // are still set.
    row.BaseHp = 0;
    EXPECT_EQ(gearAttributeAt(row, 1).ValueType, GearAttribute::kAttack);
    EXPECT_EQ(gearAttributeAt(row, 3).Value, 67);
}

}  // namespace
}  // namespace game
