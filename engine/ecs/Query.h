#pragma once
// A query: the entities that have every component of an all-of set and none of
// a none-of set, templates never included, in ascending entity index. The
// position of an entity in that order is its index in the query (the sort key
// of its commands). The match list is cached and rebuilt only after a
// structural change touched one of the query's component types.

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
    std::uint64_t signature() const;
    void watch();
    void rebuild();

    World* world_ = nullptr;
    ComponentMask all_;
    ComponentMask none_;
    std::vector<ComponentId> watched_;
    std::uint64_t seen_ = UINT64_MAX;
    std::vector<Entity> entities_;
};

// Reaches one component type of the entities a query hands out.
template <class C>
class ComponentAccessor {
    using T = std::remove_const_t<C>;

public:
    explicit ComponentAccessor(World& world) {
        const ComponentId id = world.componentId<T>();
        pool_ = world.pool(id);
        managed_ = world.storage(id) == ComponentStorage::Managed;
        if (!managed_) values_ = static_cast<ValuePool<T>*>(pool_)->data();
    }

    C& at(std::uint32_t index) const {
        return managed_ ? *static_cast<T*>(pool_->at(index)) : values_[index];
    }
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
        for (std::uint32_t i = 0; i < matches.size(); ++i) {
            const Entity entity = matches[i];
            std::apply([&](const auto&... a) { fn(entity, i, a.at(entity.index)...); }, access);
        }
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
