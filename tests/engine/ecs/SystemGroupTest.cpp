/*
 * Runs small systems through a SystemGroup on a test world and checks what the group promises
 * about order and timing. Systems are added, start() checks their declared orderings against the
 * order of adding, and update() runs one step. Inside a step the systems record structural changes
 * as commands, which reach the world after the last system has run. The same step is also run with
 * one worker and with eight, to show that the merged commands do not depend on the threads.
 */
#include "engine/ecs/SystemGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine/ecs/TestComponents.h"

using engine::CommandWriter;
using engine::Entity;
using engine::JobRunner;
using engine::LogCapture;
using engine::SystemContext;
using engine::SystemGroup;
using engine::World;
using namespace ecstest;

namespace {

// A system made of a name, declared orderings and a body.
class ScriptedSystem final : public engine::System {
public:
    using Body = std::function<void(SystemContext&)>;
    ScriptedSystem(std::string name, Body body, std::vector<std::string> after = {},
                   std::vector<std::string> before = {})
        : System(std::move(name)), body_(std::move(body)) {
        // this-> is needed here: the parameters after and before hide the member functions of the
        // same name.
        for (auto& a : after) this->after(std::move(a));
        for (auto& b : before) this->before(std::move(b));
    }
    void update(SystemContext& context) override { body_(context); }

private:
    Body body_;
};

class SystemGroupTest : public ::testing::Test, public TestWorld {
protected:
    JobRunner serial{1};
};

}  // namespace

TEST_F(SystemGroupTest, DeclaredOrderingsAreCheckedAtStart) {
    struct Declared {
        std::string name;
        std::vector<std::string> after;
        std::vector<std::string> before;
    };
    struct Case {
        const char* what;
        std::vector<Declared> systems;
        const char* complaint;  // null: valid
    };
    // Motion sits between Damage and Death in the valid case: an ordering asks for earlier or
    // later, not for neighbours.
    const Case cases[] = {
        {"kept", {{"Damage", {}, {"Death"}}, {"Motion", {}, {}}, {"Death", {"Damage"}, {}}}, nullptr},
        {"after broken",
         {{"Death", {"Damage"}, {}}, {"Damage", {}, {}}},
         "Death must run after Damage but runs before it"},
        {"before broken",
         {{"Damage", {}, {}}, {"Death", {}, {"Damage"}}},
         "Death must run before Damage but runs after it"},
        {"unknown", {{"Death", {"Damage"}, {}}}, "Death runs after Damage, which is not in the step"},
        {"twice", {{"Death", {}, {}}, {"Death", {}, {}}}, "two systems are named Death"},
    };
    for (const Case& c : cases) {
        SystemGroup group(world, serial);
        for (const Declared& d : c.systems)
            group.add<ScriptedSystem>(
                d.name, [](SystemContext&) {}, d.after, d.before);
        // The capture begins after the systems are added, so the complaint has to come from
        // start(), even for the duplicate name.
        LogCapture log;
        EXPECT_EQ(group.start(), c.complaint == nullptr) << c.what;
        if (c.complaint) {
            EXPECT_TRUE(log.contains(c.complaint)) << c.what;
        }
    }
}

// Step one: the template is not counted, so Spawner sees 0 marked, and Watcher still sees the
// victim that Killer has condemned. Playback then makes one copy and removes the victim. Step two:
// Spawner sees that copy, and Watcher again counts 1 position, now the copy's.
TEST_F(SystemGroupTest, DestroyedEntitiesStayVisibleAndNewOnesAppearInTheNextStep) {
    const Entity victim = world.create();
    world.add(victim, Position{});
    const Entity prefab = world.createTemplate();
    world.add(prefab, Position{});
    world.add<Marked>(prefab);

    std::vector<std::string> log;
    auto positions = world.query<Position>();
    auto marked = world.query<Position>().with<Marked>();
    SystemGroup group(world, serial);
    group.add<ScriptedSystem>("Spawner", [&](SystemContext& context) {
        log.push_back("spawner sees " + std::to_string(marked.size()) + " marked");
        context.commands().instantiate(0, prefab);
    });
    group.add<ScriptedSystem>("Killer", [&](SystemContext& context) {
        positions.forEach([&](Entity e, std::uint32_t index, Position&) {
            if (e == victim) context.commands().destroy(index, e);
        });
    });
    group.add<ScriptedSystem>("Watcher", [&](SystemContext&) {
        log.push_back("watcher sees " + std::to_string(positions.size()) + " with " +
                      std::string(world.exists(victim) ? "victim" : "no victim"));
    });
    ASSERT_TRUE(group.start());

    group.update({1.0f / 60, 0});
    group.update({1.0f / 60, 1.0 / 60});
    EXPECT_EQ(log, (std::vector<std::string>{"spawner sees 0 marked", "watcher sees 1 with victim",
                                             "spawner sees 1 marked", "watcher sees 1 with no victim"}));
    // Covers the second step alone: Spawner's instantiate. Killer found no victim by then and
    // recorded nothing.
    EXPECT_EQ(group.lastPlayback().applied, 1u);
    EXPECT_EQ(marked.size(), 2u);
}

namespace {

struct Push {
    float dx = 0;
};

// Moves every entity by the input and spawns one labelled copy of a template
// per entity, all with the same sort key, so only the merge order of the
// batches decides the order of the copies.
class PushSystem final : public engine::System {
public:
    explicit PushSystem(Entity prefab) : System("PushSystem"), prefab_(prefab) {}
    void onStart(World& world) override { movers_ = world.query<Position, const Health>(); }
    void update(SystemContext& context) override {
        struct Input {
            Push push;
            Entity prefab;
        };
        context.parallelFor(movers_, Input{{0.5f}, prefab_},
                            [](const Input& in, CommandWriter& commands, Entity, std::uint32_t, Position& p,
                               const Health& h) {
                                p.x += in.push.dx;
                                // The copy is made at playback, but its handle can already be used
                                // by later commands of the same writer. A mover with hp 7 yields a
                                // copy whose Health is set to 1007, which labels it with its
                                // origin.
                                const Entity copy = commands.instantiate(0, in.prefab);
                                commands.set(0, copy, Health{h.hp + 1000});
                            });
    }

private:
    Entity prefab_;
    engine::Query<Position, const Health> movers_;
};

std::vector<int> runPushes(int workers) {
    World world;
    registerTestComponents(world);
    const Entity prefab = world.createTemplate();
    world.add(prefab, Health{});
    for (int i = 0; i < 100; ++i) {
        const Entity e = world.create();
        world.add(e, Position{static_cast<float>(i), 0, 0});
        world.add(e, Health{i});
    }
    // 8 movers per batch: 100 movers give 13 batches, the last with 4.
    JobRunner jobs(workers, 8);
    SystemGroup group(world, jobs);
    group.add<PushSystem>(prefab);
    // start() is not called here, so this relies on update() running onStart, which fills movers_.
    group.update({});

    std::vector<int> copies;
    // The template carries just Health, so lacking Position tells copies from movers. Queries go
    // by ascending index and no slot was freed, so this order is the order in which the copies
    // were made.
    world.query<const Health>().without<Position>().forEach(
        [&](Entity, std::uint32_t, const Health& h) { copies.push_back(h.hp); });
    world.query<const Position>().forEach(
        [&](Entity, std::uint32_t i, const Position& p) { EXPECT_EQ(p.x, static_cast<float>(i) + 0.5f); });
    return copies;
}

}  // namespace

TEST_F(SystemGroupTest, ParallelBatchesWriteTheirOwnEntitiesAndMergeInBatchOrder) {
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i) expected.push_back(1000 + i);
    EXPECT_EQ(runPushes(1), expected);
    EXPECT_EQ(runPushes(8), expected);
}

TEST_F(SystemGroupTest, DirectStructuralChangesInsideTheStepAreCaught) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check exists in debug builds";
#else
    // The threadsafe style runs the death test in a freshly started process, which does not depend
    // on threads already running here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SystemGroup group(world, serial);
    group.add<ScriptedSystem>("Direct", [&](SystemContext& context) { context.world().create(); });
    EXPECT_DEATH(group.update({}), "structural change while a system iterates");
#endif
}
