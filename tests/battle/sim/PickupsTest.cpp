// Gems, flashes, pickups, poison and traps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/sim/Components.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/battle/sim/SimFixture.h"

using namespace game;
using namespace game::testing;
using engine::Entity;
using engine::Vec3;

namespace {

// Helpers for placing gems and pickups around the hero. References into the world are fetched
// again after a step, because a step can remove the entity.
class PickupsTest : public SimFixture {
protected:
    // The hero stands at (0.5, -1, -1).
    Entity Gem(Vec3 at, float checkDist = 0.5f, int value = 7) {
        // Needs the templates to be loaded, which is why the gem tests that call Reset call
        // LoadTemplates right after it.
        const Entity gem = world().instantiate(battle().Template("expEntity1"));
        world().get<Position>(gem).Value = at;
        ExpTag& exp = world().get<ExpTag>(gem);
        exp.checkDist = checkDist;
        exp.ExpValue = value;
        return gem;
    }
    // Built by hand without a template. The link's desSelf is false, so the look is not destroyed
    // through the link.
    Entity Pickup(int kind, Vec3 at, int value = 0) {
        const Entity e = world().create();
        world().add(e, Position{at});
        world().add(e, ItemTag{kind, value});
        world().add(e, EntityGameObjectComponent{&engine::SceneObject::create("Look"), false, 0});
        return e;
    }
    // Only collects the entities; callers read the components once the query is over.
    std::vector<Entity> Flashes() {
        std::vector<Entity> found;
        world().query<Scale>().with<ExpFxTag>().forEach(
            [&](Entity e, std::uint32_t, Scale&) { found.push_back(e); });
        return found;
    }
    ExpTag& Exp(Entity gem) { return world().get<ExpTag>(gem); }
};

}  // namespace

// Follows one gem from rest to pick-up. The pick-up distance is inclusive: 0.5 starts the hop and
// 0.51 does not. The hop's sideways direction comes from dect, while its height is only checked
// against a range of 0.5 to 1.5 above the start.
TEST_F(PickupsTest, GemHopsTowardTheHerosSideThenFliesInAndGivesItsExperienceOnce) {
    const struct {
        int dect;
        float reach;  // gem's distance from the hero, its pick-up distance 0.5
        bool starts;
    } cases[] = {{1, 0.5f, true}, {-1, 0.5f, true}, {1, 0.51f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dect " << c.dect << " reach " << c.reach);
        battle().Reset();
        battle().LoadTemplates(GAME_SOURCE_DIR "/data/templates");
        heroBase->log.clear();
        hero->dect = c.dect;
        const Vec3 start{0.5f, -1 - c.reach, 0.01f};
        const Entity gem = Gem(start);
        Run(1);
        ASSERT_EQ(Exp(gem).isAni, c.starts);
        EXPECT_EQ(world().get<Position>(gem).Value, start);  // the hop starts in the next update
        if (!c.starts) continue;
        const Vec3 target = Exp(gem).targetPos;
        EXPECT_FLOAT_EQ(target.x, start.x + static_cast<float>(c.dect));
        EXPECT_GE(target.y, start.y + 0.5f);
        EXPECT_LE(target.y, start.y + 1.5f);
        EXPECT_EQ(target.z, 3);
        // Holds the position before the latest update, because the gem can no longer be read after
        // the update that removes it.
        Vec3 last = start;
        // The cap of 300 frames, five seconds, ends the loop if the gem never arrives; the check
        // below then fails instead of hanging.
        for (int frame = 0; frame < 300 && world().exists(gem); ++frame) {
            last = world().get<Position>(gem).Value;
            Run(1);
        }
        EXPECT_FALSE(world().exists(gem));
        // One entry in the whole log: the gem gives its experience in a single update, however
        // many it spent flying.
        EXPECT_EQ(heroBase->log.calls, (std::vector<std::string>{"AddExp(7)"}));
        const std::vector<Entity> flashes = Flashes();
        ASSERT_EQ(flashes.size(), 1u);
        const Vec3 flash = world().get<Position>(flashes[0]).Value;
        EXPECT_LT(PlanarDistance(flash, hero->pos), 0.4f);
        EXPECT_EQ(flash.z, 3);
        EXPECT_LT(PlanarDistance(flash, last), 0.5f);
    }
}

TEST_F(PickupsTest, HopSwitchesToFlightBelowATenthFromItsTargetAndFlightSlowsNearTheHero) {
    // One 1/60 s hop step covers 5/60 in the plane (gem and target both at z 3).
    const struct {
        const char* what;
        int part;
        float distance;  // from the hop target (part 0) or the hero (part 1), along x
        float dt;
        int partAfter;
        // The flight values fit 25 * d / sqrt(d*d + 16), where 16 is the square of the depth gap
        // from z 3 to the hero's z -1. From 4 away that gives 25 * 4 / 5.657 = 17.68, from 1 away
        // 25 / 4.123 = 6.06. The gem thus slows in the plane as the depth takes a larger share of
        // its path.
        float speed;  // planar units per second
    } cases[] = {
        {"hop ends 0.12 away", 0, 0.12f + 5.0f / 60, kFrame, 0, 5},
        {"hop ends 0.08 away", 0, 0.08f + 5.0f / 60, kFrame, 1, 5},
        {"flight from 4", 1, 4, 0.001f, 1, 17.68f},
        {"flight from 1", 1, 1, 0.001f, 1, 6.06f},
        {"paused at exactly 0.4", 1, 0.4f, 0, 1, 0},
        {"paused at 0.39", 1, 0.39f, 0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        battle().Reset();
        battle().LoadTemplates(GAME_SOURCE_DIR "/data/templates");
        const Vec3 from{hero->pos.x - c.distance, hero->pos.y, 3};
        const Entity gem = Gem(from);
        ExpTag& exp = Exp(gem);
        // Puts the gem straight into the wanted part, skipping the distance check that would
        // normally start it.
        exp.isAni = true;
        exp.part = c.part;
        exp.targetPos = {hero->pos.x, hero->pos.y, 3};
        // A time of 0 leaves the gem in place, so the paused cases test the 0.4 limit without any
        // movement: 0.4 still flies and 0.39 is collected.
        Run(1, c.dt);
        if (c.partAfter == 2) {  // collected: gone once the step ends
            EXPECT_FALSE(world().exists(gem));
            continue;
        }
        EXPECT_EQ(Exp(gem).part, c.partAfter);
        // Skips the paused case, where dividing by dt would be a division by zero.
        if (c.dt > 0) {
            const float moved = PlanarDistance(world().get<Position>(gem).Value, from);
            EXPECT_NEAR(moved / c.dt, c.speed, 0.02f);
        }
    }
}

TEST_F(PickupsTest, FlashShrinksForASecondThenGoes) {
    const Entity flash = world().instantiate(battle().Template("expFxEntity"));
    // After 59 of 60 frames, 1 - 59/60 = 1/60 of the width is left.
    Run(59);
    ASSERT_TRUE(world().exists(flash));
    EXPECT_NEAR(world().get<Scale>(flash).Value.x, 1.0f / 60, 1e-4f);
    EXPECT_EQ(world().get<Scale>(flash).Value.z, 1);
    // Two frames rather than one, so rounding in the summed frame times cannot decide whether the
    // full second has passed.
    Run(2);
    EXPECT_FALSE(world().exists(flash));
}

// Reach is measured in the plane only, as the meat at depth 40 shows, and exactly 0.5 still
// counts. All pickups carry the value 3, but only the chest passes it on.
TEST_F(PickupsTest, TouchedPickupsDoTheirKindAndGoWhileTheirLookStays) {
    auto ui = &InstallFake<RecordingBattleUI>("UIManager");
    const struct {
        const char* what;
        int kind;
        float reach;
        float z;
        std::vector<std::string> heroCalls;
        std::vector<std::string> uiCalls;
        bool taken;
    } cases[] = {
        {"magnet exactly 0.5 away", 1, 0.5f, 2.1f, {"PickupMagnet()"}, {}, true},
        {"meat far below the hero in depth", 2, 0.3f, 40, {"MeatAdd()"}, {}, true},
        {"chest of 3 rewards", 3, 0, 2.3f, {}, {"OpenTreasure(3)"}, true},
        {"an unknown kind only goes", 7, 0, 2, {}, {}, true},
        {"a magnet 0.51 away stays", 1, 0.51f, 2.1f, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        battle().Reset();
        hero->log.clear();
        ui->log.clear();
        sounds->effects.clear();
        const Entity pickup = Pickup(c.kind, {hero->pos.x + c.reach, hero->pos.y, c.z}, 3);
        // Copied before the step, since the component goes with its entity. It must still point to
        // a living object afterwards, taken or not.
        const engine::Ref<engine::SceneObject> look =
            world().get<EntityGameObjectComponent>(pickup).gameobject;
        Run(1);
        EXPECT_EQ(world().exists(pickup), !c.taken);
        EXPECT_EQ(hero->log.calls, c.heroCalls);
        EXPECT_EQ(ui->log.calls, c.uiCalls);
        EXPECT_EQ(!sounds->effects.empty(), c.kind == 1 && c.taken);  // the magnet's sound
        EXPECT_TRUE(look);
    }
}

// The effect comes in stages: touching the magnet sets magnetFinish, calling that raises
// canPickUp, the next update widens the gems' checkDist and lowers the flag, and the update after
// that starts them.
TEST_F(PickupsTest, ArrivedMagnetSendsEveryGemPresentAndOnlyThose) {
    const Entity far = Gem({-3, 4, 0.01f});
    Pickup(1, hero->pos);
    Run(1);
    ASSERT_TRUE(hero->magnetFinish);
    // Time alone sends nothing: without the call to magnetFinish the gem stays at rest.
    Run(5);
    EXPECT_FALSE(Exp(far).isAni);
    hero->magnetFinish();  // the magnet's look reached the hero
    EXPECT_TRUE(hero->canPickUp);
    Run(1);
    EXPECT_FALSE(hero->canPickUp);
    EXPECT_EQ(Exp(far).checkDist, 9999);
    // Made after the sweep, so it keeps its own distance of 0.5 and, more than 5 units away, stays
    // put.
    const Entity later = Gem({-3, 3, 0.01f});
    Run(1);
    EXPECT_TRUE(Exp(far).isAni);
    EXPECT_EQ(Exp(later).checkDist, 0.5f);
    EXPECT_FALSE(Exp(later).isAni);
}

// Areas do not share a cooldown: 2 areas over 2 updates give 4 calls of 50. The reach of 0.15 is
// inclusive, and an invincible hero standing right on an area gets no call.
TEST_F(PickupsTest, PoisonHurtsAVulnerableHeroOncePerUpdatePerAreaInReach) {
    const struct {
        const char* what;
        bool invincible;
        float reach;
        std::vector<std::string> calls;
    } cases[] = {
        {"two areas exactly 0.15 away, two updates",
         false,
         0.15f,
         {"HpChange(50)", "HpChange(50)", "HpChange(50)", "HpChange(50)"}},
        {"out of reach", false, 0.16f, {}},
        {"invincible", true, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        battle().Reset();
        heroBase->log.clear();
        hero->InvincibleSwitch = c.invincible;
        for (int i = 0; i < 2; ++i) {
            const Entity area = world().create();
            world().add(area, Position{{hero->pos.x, hero->pos.y + c.reach, 2}});
            world().add(area, PoisonTag{3, 0, 50});
        }
        Run(2);
        EXPECT_EQ(heroBase->log.calls, c.calls);
    }
}

// Id 1 goes down and ids 2 to 4 go up, at 2 units per second; 0 and 5 lie just outside that range
// and stay still. The tolerance allows for the rounding of 60 small moves.
TEST_F(PickupsTest, TrapsDriftDownOrUpByTheirId) {
    const struct {
        int id;
        float dy;  // after one second
    } cases[] = {{1, -2}, {2, 2}, {3, 2}, {4, 2}, {0, 0}, {5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        battle().Reset();
        const Entity trap = world().create();
        world().add(trap, Position{{1, 1, 0}});
        world().add(trap, TrapTag{c.id, 10});
        Run(60);
        EXPECT_NEAR(world().get<Position>(trap).Value.y, 1 + c.dy, 1e-4f);
        EXPECT_EQ(world().get<Position>(trap).Value.x, 1);
    }
}
