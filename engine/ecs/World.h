#pragma once
// The entity world: entities with versions, value components in dense arrays
// indexed by entity index, tags as mask bits, managed components in a side map.
//
// Structural changes (create, destroy, instantiate, adding or removing a
// component) apply at once when made directly; while a query or a job iterates,
// and during the whole simulation step, they are refused (a debug check) and go
// through a CommandBuffer instead.
// Plain value writes are allowed at any time and land in place.
//
// Templates are entities with the built-in template mark: no query matches
// them, and instantiate() copies every component of one into a new entity.
//
// A component type used before it was registered is refused in every build:
// the call logs an error and changes nothing (get() hands out a scratch
// record), so a missed registration cannot turn into some other type.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ecs/ComponentInfo.h"
#include "engine/ecs/ComponentMask.h"
#include "engine/ecs/ComponentPool.h"
#include "engine/ecs/EcsCheck.h"
#include "engine/ecs/Entity.h"

namespace engine {

template <class... Cs>
class Query;

namespace detail {
std::uint32_t nextComponentTypeKey();

template <class T>
std::uint32_t componentTypeKey() {
    static const std::uint32_t key = nextComponentTypeKey();
    return key;
}

// The type's name as the compiler spells it, for messages.
template <class T>
std::string_view componentTypeName() {
    const std::string_view function = std::source_location::current().function_name();
    const std::size_t from = function.find("T = ");
    if (from == std::string_view::npos) return function;
    const std::size_t begin = from + 4;
    const std::size_t end = function.find_first_of(";]", begin);
    return function.substr(begin, end == std::string_view::npos ? end : end - begin);
}

void logUnregistered(std::string_view operation, std::string_view typeName);
}  // namespace detail

// One structural change in the world's journal: the slot and the component
// types whose bits it set or cleared (for a destroy, every bit it had).
struct StructuralChange {
    std::uint32_t index = 0;
    ComponentMask types;
};

class World {
public:
    // Built-in marks, present in every world.
    static constexpr ComponentId kTemplateId = 0;
    static constexpr ComponentId kAliveId = 1;
    // What componentId() answers for a type never registered; every
    // operation refuses it.
    static constexpr ComponentId kNoComponent = UINT16_MAX;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Registration, once per type before use. An empty type is a tag.
    template <class T>
    ComponentBuilder<T> registerComponent(std::string name);
    // A class object (for instance holding Refs to scene objects), kept in a
    // side map and read or written on the main thread only.
    template <class T>
    void registerManaged(std::string name);

    template <class T>
    bool isRegistered() const;
    // kNoComponent, logged, for a type never registered.
    template <class T>
    ComponentId componentId() const;
    bool isComponentId(ComponentId id) const { return id < infos_.size(); }
    const ComponentInfo& componentInfo(ComponentId id) const { return *infos_[id]; }
    const ComponentInfo* findComponent(std::string_view name) const;
    std::size_t componentTypeCount() const { return infos_.size(); }

    // Entities.
    Entity create();
    Entity createTemplate();
    // A new entity with a copy of every component of source (a template or
    // any live entity); Entity fields that named source name the copy.
    // A source that is gone gives a logged error and the null entity.
    Entity instantiate(Entity source);
    // False when the entity was already gone.
    bool destroy(Entity entity);
    bool exists(Entity entity) const;
    bool isTemplate(Entity entity) const;
    // Live entities, templates included.
    std::size_t entityCount() const { return live_; }

    // Components. add() on a component the entity has overwrites its value.
    template <class T>
    void add(Entity entity, const T& value);
    template <class T>
    void add(Entity entity);
    // Writes the value of a component the entity has; false (logged) otherwise.
    template <class T>
    bool set(Entity entity, const T& value);
    template <class T>
    void remove(Entity entity);
    template <class T>
    bool has(Entity entity) const;
    // The entity must have the component (a debug check).
    template <class T>
    T& get(Entity entity);
    template <class T>
    const T& get(Entity entity) const;
    // Null when the entity is gone or lacks the component.
    template <class T>
    T* tryGet(Entity entity);
    template <class T>
    const T* tryGet(Entity entity) const;

    // Queries: the listed components are required and handed to forEach.
    template <class... Cs>
    Query<Cs...> query();

    // Hash of every live entity (index, version, signature) and every registered
    // field of its value components, in index order. Managed components count
    // by presence only: they hold scene references, not simulation data.
    std::uint64_t hash() const;

    // Type-erased access, used by command playback and template loading.
    void addRaw(Entity entity, ComponentId id, const void* value);
    bool setRaw(Entity entity, ComponentId id, const void* value);
    void removeRaw(Entity entity, ComponentId id);
    bool hasRaw(Entity entity, ComponentId id) const;

    // Marks the world as iterated while alive; structural changes are refused.
    class IterationScope {
    public:
        explicit IterationScope(World& world) : world_(world) {
            world_.iterating_.fetch_add(1, std::memory_order_relaxed);
        }
        ~IterationScope() { world_.iterating_.fetch_sub(1, std::memory_order_relaxed); }
        IterationScope(const IterationScope&) = delete;
        IterationScope& operator=(const IterationScope&) = delete;

    private:
        World& world_;
    };
    bool isIterating() const { return iterating_.load(std::memory_order_relaxed) != 0; }
    bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // For queries: slots, signatures and per-type change counters.
    std::uint32_t slotCount() const { return static_cast<std::uint32_t>(versions_.size()); }
    const ComponentMask& maskAt(std::uint32_t index) const { return masks_[index]; }
    std::uint32_t versionAt(std::uint32_t index) const { return versions_[index]; }
    std::uint64_t typeVersion(ComponentId id) const { return typeVersions_[id]; }
    ComponentPool* pool(ComponentId id) const { return pools_[id].get(); }
    ComponentStorage storage(ComponentId id) const { return infos_[id]->storage; }

    // The journal of structural changes, numbered from 0 since the world was
    // made. Only the recent ones are kept (at least as many as there are
    // slots): a reader that fell further behind gets nothing and rescans.
    std::uint64_t changeCount() const { return journalBase_ + journal_.size(); }
    std::optional<std::span<const StructuralChange>> changesSince(std::uint64_t from) const;

private:
    template <class T>
    bool knownId(std::string_view operation, ComponentId& id) const;
    Entity createSlot();
    void noteChange(std::uint32_t index, const ComponentMask& types);
    void noteBit(std::uint32_t index, ComponentId id);
    bool refusedId(std::string_view operation, ComponentId id) const;
    ComponentInfo& addComponentType(std::uint32_t key, std::string name, ComponentStorage storage,
                                    std::size_t size, std::unique_ptr<ComponentPool> pool);
    void growTo(std::size_t slots);
    void checkStructural() const;
    void setBit(std::uint32_t index, ComponentId id);
    void clearBit(std::uint32_t index, ComponentId id);
    void retargetEntityFields(std::uint32_t index, Entity from, Entity to);
    void* componentPtr(ComponentId id, std::uint32_t index) const;
    void* checkedComponent(Entity entity, ComponentId id) const;

    std::vector<std::unique_ptr<ComponentInfo>> infos_;
    std::vector<std::unique_ptr<ComponentPool>> pools_;
    std::vector<std::uint64_t> typeVersions_;
    std::vector<std::int32_t> idByKey_;

    std::vector<std::uint32_t> versions_;
    std::vector<ComponentMask> masks_;
    std::vector<std::uint32_t> free_;
    std::vector<StructuralChange> journal_;
    std::uint64_t journalBase_ = 0;
    std::size_t capacity_ = 0;
    std::size_t live_ = 0;

    std::atomic<int> iterating_{0};
    std::thread::id mainThread_;
};

template <class T>
ComponentBuilder<T> World::registerComponent(std::string name) {
    static_assert(std::is_trivially_copyable_v<T>,
                  "value components are plain records; use a managed component");
    static_assert(std::is_default_constructible_v<T>, "components need a default value");
    constexpr bool isTag = std::is_empty_v<T>;
    std::unique_ptr<ComponentPool> pool;
    if constexpr (!isTag) pool = std::make_unique<ValuePool<T>>();
    ComponentInfo& info = addComponentType(detail::componentTypeKey<T>(), std::move(name),
                                           isTag ? ComponentStorage::Tag : ComponentStorage::Value,
                                           isTag ? 0 : sizeof(T), std::move(pool));
    if constexpr (!isTag) {
        const T initial{};
        const auto* bytes = reinterpret_cast<const std::byte*>(&initial);
        info.defaultValue.assign(bytes, bytes + sizeof(T));
    }
    return ComponentBuilder<T>(info);
}

template <class T>
void World::registerManaged(std::string name) {
    static_assert(std::is_copy_constructible_v<T>, "instantiate copies managed components");
    addComponentType(detail::componentTypeKey<T>(), std::move(name), ComponentStorage::Managed, sizeof(T),
                     std::make_unique<ManagedPool<T>>());
}

template <class T>
bool World::isRegistered() const {
    const std::uint32_t key = detail::componentTypeKey<std::remove_const_t<T>>();
    return key < idByKey_.size() && idByKey_[key] >= 0;
}

template <class T>
ComponentId World::componentId() const {
    ComponentId id = kNoComponent;
    knownId<T>("use", id);
    return id;
}

template <class T>
bool World::knownId(std::string_view operation, ComponentId& id) const {
    using Plain = std::remove_const_t<T>;
    const std::uint32_t key = detail::componentTypeKey<Plain>();
    if (key < idByKey_.size() && idByKey_[key] >= 0) [[likely]] {
        id = static_cast<ComponentId>(idByKey_[key]);
        return true;
    }
    detail::logUnregistered(operation, detail::componentTypeName<Plain>());
    id = kNoComponent;
    return false;
}

template <class T>
void World::add(Entity entity, const T& value) {
    ComponentId id = kNoComponent;
    if (knownId<T>("add", id)) addRaw(entity, id, &value);
}

template <class T>
void World::add(Entity entity) {
    ComponentId id = kNoComponent;
    if (knownId<T>("add", id)) addRaw(entity, id, nullptr);
}

template <class T>
bool World::set(Entity entity, const T& value) {
    ComponentId id = kNoComponent;
    return knownId<T>("set", id) && setRaw(entity, id, &value);
}

template <class T>
void World::remove(Entity entity) {
    ComponentId id = kNoComponent;
    if (knownId<T>("remove", id)) removeRaw(entity, id);
}

template <class T>
bool World::has(Entity entity) const {
    ComponentId id = kNoComponent;
    return knownId<T>("has", id) && hasRaw(entity, id);
}

template <class T>
const T& World::get(Entity entity) const {
    static_assert(!std::is_empty_v<T>, "a tag has no data; ask has()");
    ComponentId id = kNoComponent;
    if (!knownId<T>("get", id)) [[unlikely]] {
        // Nothing to hand out: writes to the scratch record land nowhere.
        thread_local std::remove_const_t<T> scratch;
        scratch = {};
        return scratch;
    }
    return *static_cast<const T*>(checkedComponent(entity, id));
}

template <class T>
T& World::get(Entity entity) {
    return const_cast<T&>(std::as_const(*this).get<T>(entity));
}

template <class T>
const T* World::tryGet(Entity entity) const {
    static_assert(!std::is_empty_v<T>, "a tag has no data; ask has()");
    ComponentId id = kNoComponent;
    if (!knownId<T>("get", id)) return nullptr;
    return hasRaw(entity, id) ? static_cast<const T*>(componentPtr(id, entity.index)) : nullptr;
}

template <class T>
T* World::tryGet(Entity entity) {
    return const_cast<T*>(std::as_const(*this).tryGet<T>(entity));
}

}  // namespace engine

#include "engine/ecs/Query.h"
