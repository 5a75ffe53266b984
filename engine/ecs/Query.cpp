#include "engine/ecs/Query.h"

namespace engine {

QueryCache::QueryCache(World& world) : world_(&world) {
    all_.set(World::kAliveId);
    none_.set(World::kTemplateId);
    watch();
}

void QueryCache::require(ComponentId id) {
    all_.set(id);
    watch();
}

void QueryCache::exclude(ComponentId id) {
    none_.set(id);
    watch();
}

void QueryCache::watch() {
    // Every bit flip bumps its type's counter, so the sum over the types the
    // query looks at changes exactly when its matches may have. Creation and
    // destruction matter only to a query that asks for nothing.
    ComponentMask required = all_;
    required.reset(World::kAliveId);
    if (required.empty()) required.set(World::kAliveId);
    watched_.clear();
    required.forEach([this](ComponentId id) { watched_.push_back(id); });
    none_.forEach([this](ComponentId id) { watched_.push_back(id); });
    seen_ = UINT64_MAX;
}

std::uint64_t QueryCache::signature() const {
    std::uint64_t sum = 0;
    for (const ComponentId id : watched_) sum += world_->typeVersion(id);
    return sum;
}

std::span<const Entity> QueryCache::entities() {
    const std::uint64_t now = signature();
    if (now != seen_) {
        rebuild();
        seen_ = now;
    }
    return entities_;
}

void QueryCache::rebuild() {
    entities_.clear();
    const std::uint32_t slots = world_->slotCount();
    for (std::uint32_t index = 0; index < slots; ++index) {
        const ComponentMask& mask = world_->maskAt(index);
        if (mask.containsAll(all_) && !mask.intersects(none_))
            entities_.push_back({index, world_->versionAt(index)});
    }
}

}  // namespace engine
