/*
 * Checks the table of battle systems against the rules its slots declare and against the step that
 * a BattleWorld really runs. The first two tests look names up in BattleSystemOrder() and compare
 * indices, so they need no world. The last one starts a world's step, compares its order with the
 * table and searches the log for a complaint.
 */
#include "battle/sim/SystemOrder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/sim/BattleWorld.h"
#include "engine/base/Log.h"
#include "engine/ecs/SystemGroup.h"

using namespace game;

namespace {

// Linear search by name; -1 stands for a name that is in no slot, which the first test turns into
// a failure before it compares indices.
int PositionOf(std::string_view name) {
    const auto& order = BattleSystemOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

TEST(SystemOrderTest, EverySystemOnceAndEveryDeclaredOrderingHolds) {
    std::set<std::string_view> names;
    for (const SystemSlot& slot : BattleSystemOrder()) {
        SCOPED_TRACE(std::string(slot.name));
        EXPECT_TRUE(names.insert(slot.name).second) << "listed twice";
        for (const std::string_view before : slot.after) {
            // Empty entries in after name no system, so they are passed over instead of being
            // looked up.
            if (before.empty()) continue;
            ASSERT_GE(PositionOf(before), 0) << before << " is not in the order";
            EXPECT_LT(PositionOf(before), PositionOf(slot.name)) << "must follow " << before;
        }
    }
}

TEST(SystemOrderTest, TheDamagePassRunsBeforeWhatItDecides) {
    // A kill is seen in the same frame: the death, gem, fence and late-range
    // systems come after the enemy damage pass, and the weapons move first.
    const struct {
        const char* earlier;
        const char* later;
    } cases[] = {
        {"EnemyCheckerSystem", "EnemyHpSystem"},      {"WeaponStyleSystem", "EnemyHpSystem"},
        {"EnemyCheckerSystem", "DeadAniFinishSystem"}, {"EnemyCheckerSystem", "FenceCheckSystem"},
        {"EnemyCheckerSystem", "AniFinishSystem"},     {"WeaponStyleSystem", "EnemyCheckerSystem"},
        {"EnemyCheckerSystem", "EnemyFxSystem"},       {"SpriteSheetAnimation_Animate", "SpriteSheetRenderer"},
        {"HeroSystem", "EnemyMovementSystem"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.earlier) + " before " + c.later);
        EXPECT_LT(PositionOf(c.earlier), PositionOf(c.later));
    }
}

TEST(SystemOrderTest, TheStepRunsTheTableOrderWithNoBrokenDeclaration) {
    engine::LogCapture log;
    BattleWorld battle;
    EXPECT_TRUE(battle.step().start());
    const std::vector<std::string_view> order = battle.step().order();
    // The sizes must match before the loop, as it indexes the table with positions from the step's
    // order.
    ASSERT_EQ(order.size(), BattleSystemOrder().size());
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], BattleSystemOrder()[i].name);
    battle.Update(1.0f / 60);  // unbuilt systems step as no-ops
    EXPECT_FALSE(log.contains("simulation step"));
}
