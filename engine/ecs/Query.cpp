#include "engine/ecs/Query.h"

#include <algorithm>
#include <bit>

#include "engine/base/ReserveWithRoom.h"

namespace engine {

namespace {
constexpr std::size_t kBitsPerWord = 64;
constexpr std::size_t kTouchedRoom = 128;

std::size_t wordsFor(std::size_t slots) {
    return (slots + kBitsPerWord - 1) / kBitsPerWord;
}
}  // namespace

QueryCache::QueryCache(World& world) : world_(&world) {
    all_.set(World::kAliveId);
    none_.set(World::kTemplateId);
    watch();
}

void QueryCache::require(ComponentId id) {
    if (!world_->isComponentId(id)) {
        refused_ = true;  // nothing has a type the world does not know
        return;
    }
    all_.set(id);
    watch();
}

void QueryCache::exclude(ComponentId id) {
    if (!world_->isComponentId(id)) return;  // nothing has it, so nothing is left out
    none_.set(id);
    watch();
}

void QueryCache::watch() {
    // The types whose changes can turn a slot's match on or off. Creation
    // and destruction matter only to a query that asks for nothing: any other
    // one sees a destroy through the types the entity had.
    watched_ = all_;
    watched_.reset(World::kAliveId);
    if (watched_.empty()) watched_.set(World::kAliveId);
    none_.forEach([this](ComponentId id) { watched_.set(id); });
    built_ = false;
}

bool QueryCache::matches(std::uint32_t index) const {
    const ComponentMask& mask = world_->maskAt(index);
    return mask.containsAll(all_) && !mask.intersects(none_);
}

// Whether the slot's entry in the match list may differ now: it joined, left,
// or still matches (then it may hold another entity than before).
bool QueryCache::markSlot(std::uint32_t index, bool member) {
    const std::size_t word = index / kBitsPerWord;
    if (word >= members_.size()) {
        reserveWithRoom(members_, wordsFor(world_->slotCount()));
        members_.resize(wordsFor(world_->slotCount()), 0);
    }
    const std::uint64_t bit = std::uint64_t{1} << (index % kBitsPerWord);
    const bool was = (members_[word] & bit) != 0;
    if (member) {
        members_[word] |= bit;
    } else {
        members_[word] &= ~bit;
    }
    return member || was;
}

bool QueryCache::isMember(std::uint32_t index) const {
    return (members_[index / kBitsPerWord] >> (index % kBitsPerWord) & 1) != 0;
}

// The kept list with the touched slots put right, in one ordered pass: runs
// between touched slots are copied whole.
void QueryCache::mergeTouched() {
    std::sort(touched_.begin(), touched_.end());
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    merged_.clear();
    reserveWithRoom(merged_, entities_.size() + touched_.size());
    auto from = entities_.cbegin();
    const auto byIndex = [](const Entity& entity, std::uint32_t index) { return entity.index < index; };
    for (const std::uint32_t index : touched_) {
        const auto to = std::lower_bound(from, entities_.cend(), index, byIndex);
        merged_.insert(merged_.end(), from, to);
        from = to != entities_.cend() && to->index == index ? to + 1 : to;
        if (isMember(index)) merged_.push_back({index, world_->versionAt(index)});
    }
    merged_.insert(merged_.end(), from, entities_.cend());
    entities_.swap(merged_);
    touched_.clear();
}

void QueryCache::rescan() {
    const std::uint32_t slots = world_->slotCount();
    members_.assign(wordsFor(slots), 0);
    for (std::uint32_t index = 0; index < slots; ++index) {
        if (matches(index)) members_[index / kBitsPerWord] |= std::uint64_t{1} << (index % kBitsPerWord);
    }
    built_ = true;
    collect();
    // Room for the changes of busy steps and for the list to grow, made now
    // rather than during them.
    reserveWithRoom(touched_, kTouchedRoom);
    reserveWithRoom(merged_, entities_.size());
}

void QueryCache::collect() {
    entities_.clear();
    for (std::size_t word = 0; word < members_.size(); ++word) {
        std::uint64_t bits = members_[word];
        while (bits != 0) {
            const auto index = static_cast<std::uint32_t>(word * kBitsPerWord +
                                                          static_cast<std::size_t>(std::countr_zero(bits)));
            entities_.push_back({index, world_->versionAt(index)});
            bits &= bits - 1;
        }
    }
}

std::span<const Entity> QueryCache::entities() {
    if (refused_ || world_ == nullptr) return {};
    const auto changes = built_ ? world_->changesSince(seen_) : std::nullopt;
    if (!changes) {
        rescan();
    } else {
        // At most one per change read: room made ahead, not entry by entry.
        reserveWithRoom(touched_, changes->size());
        for (const StructuralChange& change : *changes) {
            if (!change.types.intersects(watched_)) continue;
            if (markSlot(change.index, matches(change.index))) touched_.push_back(change.index);
        }
        if (!touched_.empty()) mergeTouched();
    }
    seen_ = world_->changeCount();
    return entities_;
}

}  // namespace engine
