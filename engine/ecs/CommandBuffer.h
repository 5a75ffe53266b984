#pragma once
// The end-of-simulation command buffer. Systems record structural changes
// (instantiate, add, set, remove, destroy) through writers while they iterate;
// playback applies them after the last system of the step.
//
// Every command carries a sort key (the recording entity's index in its query).
// Playback order is by sort key, ties in recording order; recording order is
// the order the writers were taken (system order, then batch order inside a
// parallel job), then the order within a writer. So the result does not
// depend on how many threads ran the jobs.
//
// instantiate() returns a deferred handle, usable as the target of later
// commands of the same buffer and inside component values (Entity fields are
// patched at playback). Commands on an entity that is gone by then are skipped
// and counted, so a destroy recorded twice is one destroy.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/ecs/Entity.h"
#include "engine/ecs/World.h"

namespace engine {

struct PlaybackStats {
    std::size_t applied = 0;
    std::size_t skipped = 0;
};

namespace detail {

enum class CommandKind : std::uint8_t { Instantiate, Add, Set, Remove, Destroy };

struct alignas(16) PayloadChunk {
    std::byte bytes[16];
};

struct Command {
    std::uint32_t sortKey = 0;
    CommandKind kind = CommandKind::Destroy;
    ComponentId type = 0;
    std::uint32_t argument = 0;  // payload chunk, or the deferred slot of an instantiate
    Entity target;               // for an instantiate, its source
};

struct CommandList {
    std::uint32_t ordinal = 0;
    std::uint32_t epoch = 0;
    std::vector<Command> commands;
    std::vector<PayloadChunk> payload;
    std::vector<Entity> created;  // by deferred slot, filled at playback

    void clear() {
        commands.clear();
        payload.clear();
        created.clear();
    }
};

}  // namespace detail

// Records into one list of the buffer. Cheap to copy; a writer is used by one
// thread at a time.
class CommandWriter {
public:
    CommandWriter() = default;

    Entity instantiate(std::uint32_t sortKey, Entity source);
    template <class T>
    void add(std::uint32_t sortKey, Entity entity, const T& value) {
        record(sortKey, detail::CommandKind::Add, entity, valueId<T>(), &value, sizeof(T));
    }
    // A tag, or a component with its default value.
    template <class T>
    void add(std::uint32_t sortKey, Entity entity) {
        if constexpr (std::is_empty_v<T>) {
            record(sortKey, detail::CommandKind::Add, entity, valueId<T>(), nullptr, 0);
        } else {
            add(sortKey, entity, T{});
        }
    }
    template <class T>
    void set(std::uint32_t sortKey, Entity entity, const T& value) {
        static_assert(!std::is_empty_v<T>, "a tag has no value to set");
        record(sortKey, detail::CommandKind::Set, entity, valueId<T>(), &value, sizeof(T));
    }
    template <class T>
    void remove(std::uint32_t sortKey, Entity entity) {
        record(sortKey, detail::CommandKind::Remove, entity, valueId<T>(), nullptr, 0);
    }
    void destroy(std::uint32_t sortKey, Entity entity);

    bool valid() const { return list_ != nullptr; }

private:
    friend class CommandBuffer;
    CommandWriter(detail::CommandList& list, const World& world) : list_(&list), world_(&world) {}

    // kNoComponent (logged) for a type never registered: record() drops it.
    template <class T>
    ComponentId valueId() const {
        static_assert(std::is_trivially_copyable_v<T>,
                      "managed components are added directly on the main thread");
        return world_->componentId<T>();
    }
    void record(std::uint32_t sortKey, detail::CommandKind kind, Entity entity, ComponentId type,
                const void* value, std::size_t size);

    detail::CommandList* list_ = nullptr;
    const World* world_ = nullptr;
};

class CommandBuffer {
public:
    explicit CommandBuffer(World& world);
    ~CommandBuffer();
    CommandBuffer(const CommandBuffer&) = delete;
    CommandBuffer& operator=(const CommandBuffer&) = delete;

    // A writer whose commands come after those of every writer taken before.
    CommandWriter writer();
    // Applies every recorded command, then empties the buffer.
    PlaybackStats playback();
    // Drops every recorded command.
    void clear();
    std::size_t commandCount() const;

private:
    struct Order {
        std::uint32_t sortKey;
        std::uint32_t list;
        std::uint32_t command;
    };

    Entity resolve(Entity entity) const;
    void patchEntityFields(ComponentId type, std::byte* value) const;
    bool apply(detail::CommandList& list, const detail::Command& command);

    World& world_;
    std::vector<std::unique_ptr<detail::CommandList>> lists_;
    std::size_t used_ = 0;
    std::uint32_t epoch_ = 0;
    std::vector<Order> order_;
};

}  // namespace engine
