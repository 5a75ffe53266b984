/*
 * Exercises the entity world directly: handles, components, copies, queries, hashing and refusals.
 * A handle pairs a slot index with a version, and several tests rest on slots being reused, last
 * freed first, under a new version. Queries give live non-template entities in ascending index,
 * and a kept query has to follow later changes. Operations on gone entities or unregistered types
 * are refused and leave the world as it was, while structural changes during iteration end the
 * program in debug builds.
 */
#include "engine/ecs/World.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ecs/CommandBuffer.h"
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
    // A second destroy through the same handle must report false: a slot freed twice could be
    // handed out to two entities.
    EXPECT_FALSE(world.destroy(a));

    // With a in slot 0 and b in slot 1, freeing a and then b makes the next two creates return 1
    // and then 0.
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
        // Unlike add, set does not create a component: it returns false, logs, and leaves e
        // without Health.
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
    // target names an unrelated entity and self names the template, so one component shows both
    // outcomes: the copy keeps other in target and gets itself in self.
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
    // Both entities hold a reference to the same object, so its destruction empties the copy's and
    // the template's alike.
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
    // Slots 0 to 5. Freeing 1 and then 4 puts 4 first in line for reuse, which fixes the indices
    // of prefab and late below.
    for (int i = 0; i < 6; ++i) made.push_back(world.create());
    world.destroy(made[1]);
    world.destroy(made[4]);
    const Entity prefab = world.createTemplate();  // takes index 4
    world.add(prefab, Position{});
    const Entity late = world.create();  // takes index 1
    // Components are added out of index order, so a query that followed the order of adding would
    // give 5, 0, 1, 3, 2.
    for (const Entity e : {made[5], made[0], late, made[3], made[2]}) world.add(e, Position{});

    auto positions = world.query<Position>();
    EXPECT_EQ(indicesOf(positions.entities()), (std::vector<std::uint32_t>{0, 1, 2, 3, 5}));
    std::vector<std::uint32_t> seen;
    positions.forEach([&](Entity e, std::uint32_t indexInQuery, Position&) {
        // indexInQuery counts matches without gaps: the entity in slot 5 gets 4.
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

    // Copies the handles out, since the query is a parameter and ends with the call.
    const auto matches = [](auto query) {
        const auto entities = query.entities();
        return std::vector<Entity>(entities.begin(), entities.end());
    };
    struct Case {
        const char* query;
        std::vector<Entity> actual;
        std::vector<Entity> expected;
    };
    // Expected lists are in order of creation, which here is ascending index.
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
    // Both queries are made before an entity exists and are not rebuilt below; each size() call
    // has to take in the changes made since the last.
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
    // The source is an ordinary entity here, not a template; the copy gets Position and Marked and
    // so matches at once.
    const Entity b = world.instantiate(a);
    EXPECT_EQ(marked.size(), 2u);
    world.destroy(a);
    EXPECT_EQ(indicesOf(marked.entities()), std::vector<std::uint32_t>{b.index});
    EXPECT_EQ(marked.entities()[0].version, b.version);
    EXPECT_EQ(everything.size(), 1u);
}

// Kept queries against ones built from nothing, after rounds of changes of
// every kind: slots freed and reused under the same signature, tags added and
// removed, templates made, and enough churn to outrun the world's journal.
TEST_F(WorldTest, KeptQueriesAgreeWithFreshOnesThroughChurn) {
    auto positions = world.query<Position>();
    auto markedPositions = world.query<Position>().with<Marked>();
    auto unfrozen = world.query<Position, Health>().without<Frozen>();
    auto everything = world.query<>();
    // kept is passed by reference so its state carries over from round to round; fresh is built
    // anew for each comparison and serves as the standard.
    const auto same = [&](auto& kept, auto fresh, const char* which) {
        const auto a = kept.entities();
        const auto b = fresh.entities();
        EXPECT_EQ(std::vector<Entity>(a.begin(), a.end()), std::vector<Entity>(b.begin(), b.end())) << which;
    };
    const auto check = [&] {
        same(positions, world.query<Position>(), "positions");
        same(markedPositions, world.query<Position>().with<Marked>(), "marked positions");
        same(unfrozen, world.query<Position, Health>().without<Frozen>(), "unfrozen");
        same(everything, world.query<>(), "everything");
    };

    // The template has Position and Health but must stay out of both sides. Its copies are also
    // the one source of Health among live entities, without which the unfrozen query would stay
    // empty.
    const Entity prefab = world.createTemplate();
    world.add(prefab, Position{});
    world.add(prefab, Health{});
    std::vector<Entity> live;
    // A fixed seed makes the sequence of changes repeat, so a failure can be reproduced.
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat with short periods, the lowest one just
        // alternating, so the low 8 are dropped. below must not be 0.
        return (seed >> 8) % below;
    };
    struct Round {
        const char* what;
        int changes;
    };
    // The last round makes far more changes than the journal keeps between two looks.
    for (const Round round : {Round{"a few", 7}, Round{"many", 300}, Round{"beyond the journal", 20000}}) {
        SCOPED_TRACE(round.what);
        for (int i = 0; i < round.changes; ++i) {
            // With no live entity, next is not called for the pick, which avoids a remainder by 0.
            // The 0 is then unused, since the cases that index live test for empty first.
            const std::uint32_t pick = live.empty() ? 0 : next(static_cast<std::uint32_t>(live.size()));
            switch (next(7)) {
                case 0:
                    live.push_back(world.create());
                    break;
                case 1:
                    live.push_back(world.instantiate(prefab));
                    break;
                case 2:
                    if (!live.empty()) {
                        // Destroy and make one in the same slot, with the same signature.
                        const Entity gone = live[pick];
                        const bool positioned = world.has<Position>(gone);
                        world.destroy(gone);
                        live[pick] = world.create();
                        if (positioned) world.add(live[pick], Position{});
                    }
                    break;
                case 3:
                    if (!live.empty()) world.add(live[pick], Position{});
                    break;
                case 4:
                    if (!live.empty()) world.add<Marked>(live[pick]);
                    break;
                case 5:
                    if (!live.empty()) world.remove<Marked>(live[pick]);
                    break;
                default:
                    if (!live.empty()) {
                        if (world.has<Frozen>(live[pick])) {
                            world.remove<Frozen>(live[pick]);
                        } else {
                            world.add<Frozen>(live[pick]);
                        }
                    }
                    break;
            }
        }
        // Checked once per round, not after each change, so the kept queries fall behind by the
        // whole round before they are read.
        check();
    }
    // Guards against mere agreement between empty results.
    EXPECT_GT(positions.size(), 0u);
    EXPECT_GT(markedPositions.size(), 0u);
}

// A component type that is never registered.
struct Stray {
    int value = 0;
};
struct StrayTag {};

TEST_F(WorldTest, AComponentTypeNeverRegisteredIsRefusedAndLogged) {
    const Entity e = world.create();
    world.add(e, Position{1, 2, 3});
    const std::uint64_t before = world.hash();
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    // The lambdas run later, inside the loop, where the log is captured. get still has to return a
    // reference that can be written, and without<StrayTag> still matches e, because an unknown
    // type excludes nothing.
    const Case cases[] = {
        {"add", [&] { world.add(e, Stray{4}); }},
        {"add of a tag", [&] { world.add<StrayTag>(e); }},
        {"set", [&] { EXPECT_FALSE(world.set(e, Stray{4})); }},
        {"remove", [&] { world.remove<Stray>(e); }},
        {"has", [&] { EXPECT_FALSE(world.has<Stray>(e)); }},
        {"tryGet", [&] { EXPECT_EQ(world.tryGet<Stray>(e), nullptr); }},
        {"get", [&] { world.get<Stray>(e).value = 9; }},
        {"query", [&] { EXPECT_EQ(world.query<Stray>().size(), 0u); }},
        {"query with", [&] { EXPECT_EQ(world.query<Position>().with<StrayTag>().size(), 0u); }},
        {"query without", [&] { EXPECT_EQ(world.query<Position>().without<StrayTag>().size(), 1u); }},
        {"recorded add",
         [&] {
             engine::CommandBuffer buffer(world);
             buffer.writer().add(0, e, Stray{4});
             EXPECT_EQ(buffer.playback().applied, 0u);
         }},
    };
    // Each call is checked alone: it must log for itself, and the hash must match the one taken
    // before the first case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        c.run();
        EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "never registered"));
        EXPECT_FALSE(world.isTemplate(e));
        EXPECT_EQ(world.hash(), before);
        EXPECT_EQ(world.query<Position>().size(), 1u);
    }
    EXPECT_EQ(world.get<Stray>(e).value, 0);  // the scratch record kept nothing
}

TEST_F(WorldTest, HashSeesFieldDataButNotPadding) {
    auto build = [](engine::World& w, bool dirtyPadding, float x) {
        registerTestComponents(w);
        const Entity e = w.create();
        Health health;
        // On common platforms three bytes of padding follow shielded. The fill reaches them, and
        // the assignments below write just the fields.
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
    // x is put back first, so the difference found next comes from the missing tag alone.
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
    // Each visit writes to its own p and to the other entity: a's visit raises b.y and b's visit
    // raises a.y, so a.y ends at 1.
    positions.forEach([&](Entity e, std::uint32_t, Position& p) {
        p.x = 1;
        world.get<Position>(e == a ? b : a).y += 1;
    });
    EXPECT_EQ(world.get<Position>(a).y, 1);

    // The failing call runs in a child process, so this world stays unchanged and serves the next
    // two checks as well.
    EXPECT_DEATH(positions.forEach([&](Entity, std::uint32_t, Position&) { world.create(); }),
                 "structural change while a system iterates");
    EXPECT_DEATH(positions.forEach([&](Entity e, std::uint32_t, Position&) { world.add<Marked>(e); }),
                 "structural change while a system iterates");
    EXPECT_DEATH(positions.forEach([&](Entity e, std::uint32_t, Position&) { world.destroy(e); }),
                 "structural change while a system iterates");
#endif
}
