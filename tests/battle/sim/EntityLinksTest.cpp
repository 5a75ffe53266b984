/*
 * Checks how entities and scene objects are tied together over BattleSim steps: which one ends
 * with the other, and which one copies the other's position. Positions flow both ways. Followers
 * and bosses take theirs from the hero manager, a transform or the interface, while prefab objects
 * and the hero manager receive theirs from entities. Several tests destroy one side between steps
 * to pin down what the other side then does.
 */
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "tests/battle/sim/BattleSim.h"

using namespace game;
using namespace game::testing;

namespace {
// Marks a case that gets no Lifetime component at all. A case testing a negative lifetime
// therefore needs another value, such as -3.
constexpr float kNoLifetime = -1;
}  // namespace

TEST(EntityLinksTest, LinkedObjectsAndLifetimesEndInTheUpdateTheirTimeRunsOut) {
    const struct {
        const char* name;
        bool desSelf;
        float destroyTime;
        float lifetime;
        // With updates of 0.25 s, a time of 0.5 reaches zero in update 2 and 0.75 in update 3;
        // reaching zero is enough to end. These times are exact in binary floating point, so no
        // rounding blurs the boundary.
        int lastUpdate;  // the update at whose end both are gone; 0: never
    } cases[] = {
        {"a link without desSelf never ends", false, 0.1f, -1, 0},
        {"a link of 0.5 s", true, 0.5f, -1, 2},
        {"a lifetime of 0 ends at the first update", false, 0, 0, 1},
        {"a lifetime below 0 too", false, 0, -3, 1},
        {"a lifetime of 0.75 s", false, 0, 0.75f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSim sim;
        engine::SceneObject& object = engine::SceneObject::create("Linked");
        const engine::Ref<engine::SceneObject> ref(&object);
        const Entity e = sim.world.create();
        sim.world.add(e, EntityGameObjectComponent{ref, c.desSelf, c.destroyTime});
        if (c.lifetime != kNoLifetime) sim.world.add(e, Lifetime{c.lifetime});
        for (int update = 1; update <= 4; ++update) {
            sim.Step(0.25f);
            const bool gone = c.lastUpdate != 0 && update >= c.lastUpdate;
            EXPECT_EQ(sim.world.exists(e), !gone) << "update " << update;
            // The object's end is checked only for links with desSelf; the lifetime cases look at
            // the entity alone.
            if (c.desSelf) {
                EXPECT_EQ(static_cast<bool>(ref), !gone) << "update " << update;
            }
        }
        // Removes the object in the cases where it outlives the loop. After the 0.5 s link, ref is
        // already empty here.
        engine::destroy(ref);
    }
}

// The reference is empty from the start, so the expired link has no object to destroy and must
// still remove its entity.
TEST(EntityLinksTest, ALinkWhoseObjectIsGoneEndsOnlyTheEntity) {
    BattleSim sim;
    const Entity e = sim.world.create();
    sim.world.add(e, EntityGameObjectComponent{{}, true, 0.1f});
    sim.Step(0.25f);
    EXPECT_FALSE(sim.world.exists(e));
}

// The follower takes the hero's x and y but a fixed depth of 5, whatever its own z was. Without a
// hero manager it falls back to the origin at that same depth.
TEST(EntityLinksTest, FollowersSitOnTheHeroInFront) {
    BattleSim sim;
    sim.heroManager.pos = {2, -3, -1};
    const Entity follower = sim.world.create();
    sim.world.add<FollowTag>(follower);
    sim.world.add(follower, Position{{9, 9, -7}});
    sim.Step();
    EXPECT_EQ(sim.Pos(follower), (engine::Vec3{2, -3, 5}));
    engine::destroy(sim.heroManager.sceneObject());  // no hero manager
    sim.Step();
    EXPECT_EQ(sim.Pos(follower), (engine::Vec3{0, 0, 5}));
}

TEST(EntityLinksTest, BossesFollowTheirObjectThenTheInterfaceMarker) {
    BattleSim sim;
    engine::SceneObject& bossObject = engine::SceneObject::create("Boss3(Clone)");
    bossObject.transform().setPosition({1, 2, 3});
    const Entity boss = sim.world.create();
    sim.world.add(boss, Position{});
    sim.world.add(boss, BossTag{engine::Ref<engine::Transform>(&bossObject.transform())});
    // Set before the first step, so that step also shows the living object winning over the
    // marker. Of the marker only x and y are used later: its z of 9 becomes 0.
    sim.ui.BossPoints = {7, 8, 9};
    sim.Step();
    EXPECT_EQ(sim.Pos(boss), (engine::Vec3{1, 2, 3}));
    engine::destroy(bossObject);
    sim.Step();
    EXPECT_EQ(sim.Pos(boss), (engine::Vec3{7, 8, 0}));
}

TEST(EntityLinksTest, SceneObjectsFollowTheirEntityAndTheHeroObjectOnlyWhileMovingIsOn) {
    BattleSim sim;
    engine::SceneObject& trap = engine::SceneObject::create("Trap1");
    const Entity trapEntity = sim.world.create();
    sim.world.add(trapEntity, Position{{4, 5, 6}});
    sim.world.add(trapEntity, PrefabTag{engine::Ref<engine::SceneObject>(&trap)});
    const Entity gone = sim.world.create();
    sim.world.add(gone, Position{{1, 1, 1}});
    engine::SceneObject& doomed = engine::SceneObject::create("Doomed");
    // This tag's object is destroyed before the step, so the step has to skip it; getting through
    // without a failure is the whole check.
    sim.world.add(gone, PrefabTag{engine::Ref<engine::SceneObject>(&doomed)});
    engine::destroy(doomed);
    const Entity heroEntity = sim.world.create();
    sim.world.add<HeroTag>(heroEntity);
    sim.world.add(heroEntity, Position{{-1, 2, -1}});

    sim.Step();
    EXPECT_EQ(trap.transform().position(), (engine::Vec3{4, 5, 6}));
    EXPECT_EQ(sim.heroManager.synced, (engine::Vec3{-1, 2, -1}));
    sim.heroManager.MoveSwitch = false;
    // The entity moves so that a sync made despite MoveSwitch being off would show as (3, 3, -1).
    sim.world.get<Position>(heroEntity).Value = {3, 3, -1};
    sim.Step();
    EXPECT_EQ(sim.heroManager.synced, (engine::Vec3{-1, 2, -1}));
    engine::destroy(trap);
}
