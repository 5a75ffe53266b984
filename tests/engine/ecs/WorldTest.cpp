#include "engine/ecs/World.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ecs/Query.h"
#include "tests/engine/ecs/TestComponents.h"

using engine::Entity;
using engine::LogCapture;
using namespace ecstest;

namespace {

class WorldTest : public ::testing::Test, public TestWorld {};

std::vector<std::uint32_t> indicesOf(std::span<const Entity> entities) {
    std::vector<std::uint32_t> indices;
    for (const Entity e : entities) indices.push_back(e.index);
    return indices;
}

}  // namespace

TEST_F(WorldTest, StaleHandlesFailExistsAndIndicesComeBackLastFreedFirst) {
    const Entity a = world.create();
    const Entity b = world.create();
    EXPECT_TRUE(world.exists(a));
    EXPECT_TRUE(world.destroy(a));
    EXPECT_TRUE(world.destroy(b));
    EXPECT_FALSE(world.exists(a));
    EXPECT_FALSE(world.destroy(a));

    const Entity first = world.create();
    const Entity second = world.create();
    EXPECT_EQ(first.index, b.index);
    EXPECT_EQ(second.index, a.index);
    EXPECT_NE(second.version, a.version);
    EXPECT_FALSE(world.exists(a));
    EXPECT_TRUE(world.exists(second));

    // A stale handle touches nothing of the entity now in its slot.
    world.add(second, Position{1, 2, 3});
    EXPECT_FALSE(world.has<Position>(a));
    EXPECT_EQ(world.tryGet<Position>(a), nullptr);
    EXPECT_FALSE(world.destroy(a));
    EXPECT_TRUE(world.exists(second));
    EXPECT_FALSE(world.exists(Entity::null()));
}

TEST_F(WorldTest, ComponentsAreAddedSetReadAndRemoved) {
    const Entity e = world.create();
    world.add(e, Position{1, 2, 3});
    EXPECT_EQ(world.get<Position>(e).y, 2);

    world.get<Position>(e).y = 5;  // writes land in place
    EXPECT_EQ(world.tryGet<Position>(e)->y, 5);
    EXPECT_TRUE(world.set(e, Position{7, 8, 9}));
    EXPECT_EQ(world.get<Position>(e).x, 7);
    world.add(e, Position{4, 4, 4});  // add of a present component overwrites it
    EXPECT_EQ(world.get<Position>(e).x, 4);

    EXPECT_EQ(world.tryGet<Health>(e), nullptr);
    {
        LogCapture log;
        EXPECT_FALSE(world.set(e, Health{3}));
        EXPECT_TRUE(log.contains("lacks it"));
    }
    EXPECT_FALSE(world.has<Health>(e));

    world.add<Marked>(e);
    EXPECT_TRUE(world.has<Marked>(e));
    world.remove<Marked>(e);
    world.remove<Position>(e);
    world.remove<Position>(e);  // removing what is absent does nothing
    EXPECT_FALSE(world.has<Marked>(e));
    EXPECT_FALSE(world.has<Position>(e));

    world.destroy(e);
    LogCapture log;
    world.add(e, Position{});
    EXPECT_TRUE(log.contains("which is gone"));
}

TEST_F(WorldTest, InstantiateCopiesEveryComponentAndRetargetsReferencesToTheSource) {
    SceneThing sceneObject;
    const Entity other = world.create();
    const Entity prefab = world.createTemplate();
    world.add(prefab, Position{1, 2, 3});
    world.add(prefab, Health{10, true, 0.5});
    world.add(prefab, Link{other, prefab});
    world.add(prefab, Look{{0.5f, 0.25f, 1, 1}, {3, 4}});
    world.add<Marked>(prefab);
    world.add(prefab, Follower{engine::Ref<SceneThing>(sceneObject), "boss"});

    const Entity copy = world.instantiate(prefab);
    ASSERT_TRUE(world.exists(copy));
    EXPECT_FALSE(world.isTemplate(copy));
    EXPECT_TRUE(world.isTemplate(prefab));
    EXPECT_EQ(world.get<Position>(copy).z, 3);
    EXPECT_EQ(world.get<Health>(copy).hp, 10);
    EXPECT_TRUE(world.get<Health>(copy).shielded);
    EXPECT_EQ(world.get<Look>(copy).offset.y, 4);
    EXPECT_TRUE(world.has<Marked>(copy));
    EXPECT_EQ(world.get<Link>(copy).target, other);
    EXPECT_EQ(world.get<Link>(copy).self, copy);
    EXPECT_EQ(world.get<Link>(prefab).self, prefab);

    // Managed components are copied with the same scene reference.
    Follower& follower = world.get<Follower>(copy);
    EXPECT_EQ(follower.label, "boss");
    EXPECT_EQ(follower.object.get(), &sceneObject);
    sceneObject.destroyNow();
    EXPECT_FALSE(world.get<Follower>(copy).object);
    EXPECT_FALSE(world.get<Follower>(prefab).object);

    world.destroy(copy);
    EXPECT_EQ(world.tryGet<Follower>(copy), nullptr);
    EXPECT_TRUE(world.has<Follower>(prefab));
}

TEST_F(WorldTest, InstantiateOfAGoneEntityIsALoggedNoOp) {
    const Entity gone = world.createTemplate();
    world.destroy(gone);
    const std::size_t before = world.entityCount();
    LogCapture log;
    EXPECT_EQ(world.instantiate(gone), Entity::null());
    EXPECT_EQ(world.instantiate(Entity::null()), Entity::null());
    EXPECT_EQ(world.entityCount(), before);
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "instantiate"));
}

TEST_F(WorldTest, QueriesRunInAscendingIndexAndNeverSeeTemplates) {
    std::vector<Entity> made;
    for (int i = 0; i < 6; ++i) made.push_back(world.create());
    world.destroy(made[1]);
    world.destroy(made[4]);
    const Entity prefab = world.createTemplate();  // takes index 4
    world.add(prefab, Position{});
    const Entity late = world.create();  // takes index 1
    for (const Entity e : {made[5], made[0], late, made[3], made[2]}) world.add(e, Position{});

    auto positions = world.query<Position>();
    EXPECT_EQ(indicesOf(positions.entities()), (std::vector<std::uint32_t>{0, 1, 2, 3, 5}));
    std::vector<std::uint32_t> seen;
    positions.forEach([&](Entity e, std::uint32_t indexInQuery, Position&) {
        EXPECT_EQ(indexInQuery, seen.size());
        seen.push_back(e.index);
    });
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{0, 1, 2, 3, 5}));

    // A walk over the whole world skips the template as well.
    auto everything = world.query<>();
    EXPECT_EQ(indicesOf(everything.entities()), (std::vector<std::uint32_t>{0, 1, 2, 3, 5}));
}

TEST_F(WorldTest, QueriesFilterByAllOfAndNoneOf) {
    const Entity plain = world.create();
    const Entity moving = world.create();
    const Entity marked = world.create();
    const Entity frozen = world.create();
    world.add(moving, Position{});
    world.add(marked, Position{});
    world.add<Marked>(marked);
    world.add(frozen, Position{});
    world.add<Marked>(frozen);
    world.add<Frozen>(frozen);

    const auto matches = [](auto query) {
        const auto entities = query.entities();
        return std::vector<Entity>(entities.begin(), entities.end());
    };
    struct Case {
        const char* query;
        std::vector<Entity> actual;
        std::vector<Entity> expected;
    };
    const Case cases[] = {
        {"nothing asked", matches(world.query<>()), {plain, moving, marked, frozen}},
        {"position", matches(world.query<Position>()), {moving, marked, frozen}},
        {"position with marked", matches(world.query<Position>().with<Marked>()), {marked, frozen}},
        {"position with marked without frozen",
         matches(world.query<Position>().with<Marked>().without<Frozen>()),
         {marked}},
        {"position without marked", matches(world.query<Position>().without<Marked>()), {moving}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.query;
}

TEST_F(WorldTest, AKeptQueryFollowsEveryStructuralChange) {
    auto marked = world.query<Position>().with<Marked>();
    auto everything = world.query<>();
    const Entity a = world.create();
    EXPECT_EQ(marked.size(), 0u);
    EXPECT_EQ(everything.size(), 1u);

    world.add(a, Position{});
    world.add<Marked>(a);
    EXPECT_EQ(marked.size(), 1u);
    world.remove<Marked>(a);
    EXPECT_EQ(marked.size(), 0u);
    world.add<Marked>(a);
    const Entity b = world.instantiate(a);
    EXPECT_EQ(marked.size(), 2u);
    world.destroy(a);
    EXPECT_EQ(indicesOf(marked.entities()), std::vector<std::uint32_t>{b.index});
    EXPECT_EQ(marked.entities()[0].version, b.version);
    EXPECT_EQ(everything.size(), 1u);
}

TEST_F(WorldTest, HashSeesFieldDataButNotPadding) {
    auto build = [](engine::World& w, bool dirtyPadding, float x) {
        registerTestComponents(w);
        const Entity e = w.create();
        Health health;
        if (dirtyPadding) std::memset(static_cast<void*>(&health), 0xAB, sizeof health);
        health.hp = 5;
        health.shielded = true;
        health.since = 2.5;
        w.add(e, health);
        w.add(e, Position{x, 0, 0});
        w.add<Marked>(e);
        return e;
    };
    engine::World clean;
    engine::World dirty;
    engine::World moved;
    build(clean, false, 1);
    build(dirty, true, 1);
    const Entity e = build(moved, false, 1);
    EXPECT_EQ(clean.hash(), dirty.hash());
    EXPECT_EQ(clean.hash(), moved.hash());

    moved.get<Position>(e).x = 1.0001f;
    EXPECT_NE(clean.hash(), moved.hash());
    moved.get<Position>(e).x = 1;
    moved.remove<Marked>(e);
    EXPECT_NE(clean.hash(), moved.hash());
}

TEST_F(WorldTest, ValueWritesDuringIterationAreAllowedStructuralChangesAreNot) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check exists in debug builds";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Entity a = world.create();
    const Entity b = world.create();
    world.add(a, Position{});
    world.add(b, Position{});
    auto positions = world.query<Position>();
    positions.forEach([&](Entity e, std::uint32_t, Position& p) {
        p.x = 1;
        world.get<Position>(e == a ? b : a).y += 1;
    });
    EXPECT_EQ(world.get<Position>(a).y, 1);

    EXPECT_DEATH(positions.forEach([&](Entity, std::uint32_t, Position&) { world.create(); }),
                 "structural change while a system iterates");
    EXPECT_DEATH(positions.forEach([&](Entity e, std::uint32_t, Position&) { world.add<Marked>(e); }),
                 "structural change while a system iterates");
    EXPECT_DEATH(positions.forEach([&](Entity e, std::uint32_t, Position&) { world.destroy(e); }),
                 "structural change while a system iterates");
#endif
}
