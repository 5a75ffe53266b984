// The runner's ledger puts each loss of health down to the nearest thing
// within hitting reach of the hero before the frame.

#include "tests/battle/runner/HurtLedger.h"

#include <gtest/gtest.h>

#include "battle/sim/Components.h"
#include "engine/ecs/World.h"

namespace game::runner {
namespace {

TEST(HurtLedgerTest, ALossIsBookedToWhatStoodInReach) {
    struct Case {
        const char* name;
        engine::Vec2 bullet;  // a boss bullet of reach 0.2
        engine::Vec2 enemy;
        HurtSource source;
    };
    const Case cases[] = {
        {"a boss bullet on the hero", {0.15f, 0}, {3, 0}, HurtSource::BossBullet},
        {"an enemy touching the hero", {3, 0}, {0, 0.25f}, HurtSource::Enemy},
        {"the nearer of the two", {0.3f, 0}, {0, 0.2f}, HurtSource::Enemy},
        {"nothing near", {3, 0}, {0, 3}, HurtSource::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        RegisterBattleComponents(world);
        const engine::Entity bullet = world.create();
        world.add(bullet, Position{{c.bullet.x, c.bullet.y, 0}});
        BossBulletTag tag;
        tag.Range = 0.2f;
        world.add(bullet, tag);
        const engine::Entity enemy = world.create();
        world.add(enemy, Position{{c.enemy.x, c.enemy.y, 1}});
        world.add(enemy, EnemyComponent{});

        HurtLedger ledger;
        ledger.Before(world, {0, 0, -1}, 250);
        ledger.After(250);  // no loss: nothing booked
        ledger.Before(world, {0, 0, -1}, 250);
        ledger.After(200);
        EXPECT_EQ(ledger.Lost(c.source), 50);
        EXPECT_EQ(ledger.Hits(c.source), 1);
        EXPECT_NE(ledger.Summary().find(HurtSourceName(c.source)), std::string::npos) << ledger.Summary();
    }
}

}  // namespace
}  // namespace game::runner
