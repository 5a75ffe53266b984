/*
 * Records entity commands through writers and checks what a playback does to the world. Each
 * command carries a sort key; playback orders them by key, then by writer, then as recorded, and
 * returns how many were applied and skipped. An entity instantiated while recording is only a
 * deferred handle, which playback swaps for the real one. Health serves as a label here: reading
 * it in index order shows which instance was made first.
 */
#include "engine/ecs/CommandBuffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/ecs/Query.h"
#include "tests/engine/ecs/TestComponents.h"

using engine::CommandBuffer;
using engine::CommandWriter;
using engine::Entity;
using engine::LogCapture;
using namespace ecstest;

namespace {

class CommandBufferTest : public ::testing::Test, public TestWorld {
protected:
    CommandBufferTest() {
        // Queries pass the template over, so labels lists instances only, and those start with the
        // default Health and Position unless a command sets them.
        prefab = world.createTemplate();
        world.add(prefab, Health{});
        world.add(prefab, Position{});
    }

    // Health.hp of every instance, in entity-index order.
    std::vector<int> labels() {
        std::vector<int> out;
        world.query<const Health>().forEach(
            [&](Entity, std::uint32_t, const Health& h) { out.push_back(h.hp); });
        return out;
    }

    // Refers to the world in the TestWorld base, which is built before this member.
    CommandBuffer buffer{world};
    Entity prefab;
};

}  // namespace

TEST_F(CommandBufferTest, ADestroyRecordedTwiceIsOneDestroy) {
    const Entity keep = world.create();
    const Entity doomed = world.create();
    CommandWriter first = buffer.writer();
    CommandWriter second = buffer.writer();
    first.destroy(0, doomed);
    // By key 5 the slot already belongs to the new entity. The old handle must not match it, or
    // this destroy would remove the newcomer.
    second.destroy(5, doomed);
    // Plays between the two destroys and takes the freed slot.
    const Entity fresh = first.instantiate(3, prefab);
    first.set(3, fresh, Health{42});

    const std::size_t before = world.entityCount();
    const engine::PlaybackStats stats = buffer.playback();
    EXPECT_EQ(stats.skipped, 1u);
    EXPECT_EQ(world.entityCount(), before);  // one destroyed, one made
    EXPECT_TRUE(world.exists(keep));
    EXPECT_FALSE(world.exists(doomed));
    EXPECT_EQ(labels(), std::vector<int>{42});
    auto instances = world.query<const Health>();
    // The same index shows that the slot was reused, so the skipped destroy really had something
    // wrong to hit.
    EXPECT_EQ(instances.entities()[0].index, doomed.index);
}

TEST_F(CommandBufferTest, DeferredHandlesResolveInTargetsAndInsideValues) {
    const Entity other = world.create();
    CommandWriter early = buffer.writer();
    CommandWriter late = buffer.writer();
    const Entity made = early.instantiate(0, prefab);
    // Handles stored inside a component's value have to be swapped too, not just the target of a
    // command.
    early.add(0, made, Link{other, made});  // a self-reference of the new entity
    late.set(0, made, Position{1, 2, 3});   // and a use from another writer
    late.add<Marked>(0, made);
    const Entity pointer = late.instantiate(0, prefab);
    late.add(0, pointer, Link{made, pointer});

    EXPECT_EQ(buffer.playback().skipped, 0u);
    auto markedQuery = world.query<const Link>().with<Marked>();
    const auto marked = markedQuery.entities();
    ASSERT_EQ(marked.size(), 1u);
    // Marked singles out the entity called made. The other one carries a Link without Marked, so
    // the two can be found although their deferred handles are of no use after playback.
    const Entity real = marked[0];
    EXPECT_FALSE(real.isDeferred());
    EXPECT_EQ(world.get<Link>(real).self, real);
    EXPECT_EQ(world.get<Link>(real).target, other);
    EXPECT_EQ(world.get<Position>(real).z, 3);
    auto linksQuery = world.query<const Link>().without<Marked>();
    const auto links = linksQuery.entities();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(world.get<Link>(links[0]).target, real);
    EXPECT_EQ(world.get<Link>(links[0]).self, links[0]);
}

TEST_F(CommandBufferTest, PlaybackIsBySortKeyThenRecordingOrder) {
    CommandWriter first = buffer.writer();
    CommandWriter second = buffer.writer();
    const auto spawn = [&](CommandWriter& writer, std::uint32_t key, int label) {
        writer.set(key, writer.instantiate(key, prefab), Health{label});
    };
    // Recorded out of order on purpose. Key 0 gives 1; key 1 gives 2 and 3 from the first writer,
    // then 4 from the second; key 2 gives 5 before 6, although 6 was recorded first.
    spawn(second, 2, 6);
    spawn(first, 2, 5);
    spawn(first, 0, 1);
    spawn(second, 1, 4);
    spawn(first, 1, 2);
    spawn(first, 1, 3);
    buffer.playback();
    // New entities take fresh indices in playback order.
    EXPECT_EQ(labels(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // Several commands for one entity apply in that order too.
    const Entity e = world.instantiate(prefab);
    CommandWriter writer = buffer.writer();
    // Key 1 sets 20, then key 2 sets 30 and after it 40, so the last value written is 40.
    writer.set(2, e, Health{30});
    writer.set(1, e, Health{20});
    writer.set(2, e, Health{40});
    buffer.playback();
    EXPECT_EQ(world.get<Health>(e).hp, 40);
}

TEST_F(CommandBufferTest, CommandsOnWhatIsGoneAreSkippedAndCounted) {
    const Entity gone = world.create();
    world.add(gone, Position{});
    world.destroy(gone);
    const Entity goneTemplate = world.createTemplate();
    world.destroy(goneTemplate);

    CommandWriter writer = buffer.writer();
    writer.add(0, gone, Position{});
    writer.add<Marked>(0, gone);
    writer.set(0, gone, Position{});
    writer.remove<Position>(0, gone);
    writer.destroy(0, gone);
    // Recording still returns a handle, but its template is gone at playback, so no entity comes
    // of it and the set that follows has no target.
    const Entity never = writer.instantiate(0, goneTemplate);
    writer.set(0, never, Health{1});
    writer.destroy(0, Entity::null());
    const std::size_t before = world.entityCount();

    const engine::PlaybackStats stats = buffer.playback();
    // Five commands on the destroyed entity, the instantiate, the set on its result and the
    // destroy of null make eight.
    EXPECT_EQ(stats.skipped, 8u);
    EXPECT_EQ(stats.applied, 0u);
    EXPECT_EQ(world.entityCount(), before);
}

TEST_F(CommandBufferTest, ASetOfAnAbsentComponentIsSkippedWithAWarning) {
    const Entity e = world.create();
    CommandWriter writer = buffer.writer();
    // A set does not turn into an add when the component is absent. It is skipped alone: the later
    // add to the same entity still applies.
    writer.set(0, e, Position{1, 1, 1});
    writer.add(1, e, Health{7});
    // Starts after the recording, so the warning has to come from the playback.
    LogCapture log;
    const engine::PlaybackStats stats = buffer.playback();
    EXPECT_EQ(stats.skipped, 1u);
    EXPECT_EQ(stats.applied, 1u);
    EXPECT_FALSE(world.has<Position>(e));
    EXPECT_EQ(world.get<Health>(e).hp, 7);
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Warning, "set of Position"));
}

TEST_F(CommandBufferTest, ADeferredHandleKeptPastItsPlaybackNamesNothing) {
    CommandWriter writer = buffer.writer();
    const Entity kept = writer.instantiate(0, prefab);
    buffer.playback();
    ASSERT_EQ(labels().size(), 1u);

    CommandWriter next = buffer.writer();
    next.instantiate(0, prefab);  // same list and slot as before
    next.set(0, kept, Health{9});
    // The old handle has the same list and slot as the new one, and resolving it by those alone
    // would give the new entity 9. Both labels stay at the template's 0.
    EXPECT_EQ(buffer.playback().skipped, 1u);
    EXPECT_EQ(labels(), (std::vector<int>{0, 0}));
}
