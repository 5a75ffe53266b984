#pragma once
// A query: the entities that have every component of an all-of set and none of
// a none-of set, templates never included, in ascending entity index. The
// position of an entity in that order is its index in the query (the sort key
// of its commands). The match list is cached: the query keeps a bit per slot
// for its matches and, when asked again, looks only at the slots the world's
// journal says changed in one of its component types since, so its cost
// follows the changes, not the size of the world. A query that names a
// component type never registered matches nothing.

#include <cstdint>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/ecs/World.h"

namespace engine {

class QueryCache {
public:
    QueryCache() = default;
    explicit QueryCache(World& world);

    void require(ComponentId id);
    void exclude(ComponentId id);

    std::span<const Entity> entities();
    World& world() const { return *world_; }

private:
    void watch();
    bool matches(std::uint32_t index) const;
    bool markSlot(std::uint32_t index, bool member);
    bool isMember(std::uint32_t index) const;
    void rescan();
    void collect();
    void mergeTouched();

    World* world_ = nullptr;
    ComponentMask all_;
    ComponentMask none_;
    ComponentMask watched_;
    bool refused_ = false;
    bool built_ = false;
    std::uint64_t seen_ = 0;              // journal position read up to
    std::vector<std::uint64_t> members_;  // a bit per slot that matches
    std::vector<Entity> entities_;
    std::vector<std::uint32_t> touched_;  // slots whose entry may differ, until merged
    std::vector<Entity> merged_;          // the next list, built beside the kept one
};

// Reaches one component type of the entities a query hands out.
template <class C>
class ComponentAccessor {
    using T = std::remove_const_t<C>;

public:
    explicit ComponentAccessor(World& world) {
        const ComponentId id = world.componentId<T>();
        if (!world.isComponentId(id)) return;
        pool_ = world.pool(id);
        managed_ = world.storage(id) == ComponentStorage::Managed;
        if (!managed_) values_ = static_cast<ValuePool<T>*>(pool_)->data();
    }

    C& at(std::uint32_t index) const {
        return managed_ ? *static_cast<T*>(pool_->at(index)) : values_[index];
    }
    // The value record at the index; for accessors known not to be managed.
    C& value(std::uint32_t index) const { return values_[index]; }
    bool managed() const { return managed_; }

private:
    ComponentPool* pool_ = nullptr;
    T* values_ = nullptr;
    bool managed_ = false;
};

template <class... Cs>
class Query {
    static_assert((!std::is_empty_v<Cs> && ...), "tags have no data: list them in with<>()");

public:
    Query() = default;
    explicit Query(World& world) : cache_(world) {
        (cache_.require(world.componentId<std::remove_const_t<Cs>>()), ...);
    }

    template <class... Ts>
    Query& with() {
        (cache_.require(cache_.world().template componentId<Ts>()), ...);
        return *this;
    }
    template <class... Ts>
    Query& without() {
        (cache_.exclude(cache_.world().template componentId<Ts>()), ...);
        return *this;
    }

    // The span lives in the query: keep the query while using it.
    std::span<const Entity> entities() & { return cache_.entities(); }
    std::span<const Entity> entities() && = delete;
    std::size_t size() { return entities().size(); }
    World& world() const { return cache_.world(); }

    // fn(Entity, indexInQuery, Cs&...) for every match, on the calling thread.
    // Managed components may be listed: the caller must be the main thread.
    template <class Fn>
    void forEach(Fn&& fn) {
        World& w = world();
        const std::span<const Entity> matches = entities();
        if (matches.empty()) return;
        const std::tuple<ComponentAccessor<Cs>...> access{ComponentAccessor<Cs>(w)...};
        ecsCheck(!anyManaged(access) || w.onMainThread(),
                 "managed components are read on the main thread only");
        const World::IterationScope scope(w);
        std::apply(
            [&](const auto&... a) {
                if (anyManaged(access)) {
                    for (std::uint32_t i = 0; i < matches.size(); ++i)
                        fn(matches[i], i, a.at(matches[i].index)...);
                } else {
                    for (std::uint32_t i = 0; i < matches.size(); ++i)
                        fn(matches[i], i, a.value(matches[i].index)...);
                }
            },
            access);
    }

    static bool anyManaged(const std::tuple<ComponentAccessor<Cs>...>& access) {
        return std::apply([](const auto&... a) { return (a.managed() || ... || false); }, access);
    }

private:
    QueryCache cache_;
};

template <class... Cs>
Query<Cs...> World::query() {
    return Query<Cs...>(*this);
}

}  // namespace engine
