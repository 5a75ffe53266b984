/*
 * Stores entities as slots: each index has a version and a component mask, and component values
 * sit in per-type pools addressed by the same index. A structural change passes checkStructural,
 * updates the mask and its type's version counter, and leaves an entry in a bounded journal that
 * changesSince hands to readers. Destroying an entity bumps its slot's version, so old handles
 * stop matching when the index is reused. Slot reuse and hashing follow a fixed order, which lets
 * equal histories give equal hashes.
 */
#include "engine/ecs/World.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/ecs/Hasher.h"

namespace engine {

namespace {

constexpr std::size_t kInitialSlots = 64;
constexpr std::uint32_t kFirstVersion = 1;
// The journal keeps at least this many recent changes, and at least one per
// slot of capacity: replaying that many costs about what a rescan does.
constexpr std::size_t kJournalFloor = 1024;

std::string describe(Entity entity) {
    return "entity " + std::to_string(entity.index) + "." + std::to_string(entity.version);
}

std::uint32_t nextVersion(std::uint32_t version) {
    // Real versions stay clear of the deferred bit and never return to 0.
    const std::uint32_t next = (version + 1) & ~Entity::kDeferredBit;
    // When the increment carries into the deferred bit, the mask drops it; a result of 0 then
    // becomes 1.
    return next == 0 ? kFirstVersion : next;
}

}  // namespace

// Does not return: it logs and ends the process.
void ecsFail(const char* what) {
    Log::error(std::string("entity world: ") + what);
    std::abort();
}

namespace detail {
// Keys are shared by the whole process and handed out atomically, so types first used on different
// threads still get distinct ones. Each world maps them to its own ids through idByKey_.
std::uint32_t nextComponentTypeKey() {
    static std::atomic<std::uint32_t> next{0};
    return next.fetch_add(1);
}

void logUnregistered(std::string_view operation, std::string_view typeName) {
    Log::error("entity world: " + std::string(operation) + " of component type " + std::string(typeName) +
               ", which was never registered; refused");
}
}  // namespace detail

namespace {
struct TemplateMark {};
struct AliveMark {};
}  // namespace

World::World() : mainThread_(std::this_thread::get_id()) {
    // Ids follow registration order, so these two must stay first and in this order to match
    // kTemplateId and kAliveId.
    registerComponent<TemplateMark>("Template");
    registerComponent<AliveMark>("Alive");
}

World::~World() = default;

ComponentInfo& World::addComponentType(std::uint32_t key, std::string name, ComponentStorage storage,
                                       std::size_t size, std::unique_ptr<ComponentPool> pool) {
    ecsCheck(infos_.size() < kMaxComponentTypes, "too many component types");
    ecsCheck(key >= idByKey_.size() || idByKey_[key] < 0, "component type registered twice");
    ecsCheck(findComponent(name) == nullptr, "two component types share a name");
    // Keys may arrive with gaps: registering key 5 when the table holds 2 entries fills 2 to 4
    // with -1, meaning unregistered.
    if (key >= idByKey_.size()) idByKey_.resize(key + 1, -1);
    const auto id = static_cast<ComponentId>(infos_.size());
    idByKey_[key] = id;

    auto info = std::make_unique<ComponentInfo>();
    info->name = std::move(name);
    info->id = id;
    info->storage = storage;
    info->size = size;
    // A type may be registered after entities exist, so its pool must cover the present slots at
    // once.
    if (pool) pool->resize(capacity_);
    infos_.push_back(std::move(info));
    pools_.push_back(std::move(pool));
    typeVersions_.push_back(0);
    return *infos_.back();
}

const ComponentInfo* World::findComponent(std::string_view name) const {
    // Starts past the two built-in marks, so they cannot be found, or added from a template file,
    // by name.
    for (std::size_t id = kAliveId + 1; id < infos_.size(); ++id) {
        if (infos_[id]->name == name) return infos_[id].get();
    }
    return nullptr;
}

void World::checkStructural() const {
    ecsCheck(!isIterating(), "structural change while a system iterates; record it in the command buffer");
    ecsCheck(onMainThread(), "structural change off the main thread");
}

void World::growTo(std::size_t slots) {
    if (slots <= capacity_) return;
    // Doubles from 64, so asking for 65 slots gives 128. Pools are really resized, while the
    // per-slot vectors only reserve room.
    std::size_t capacity = capacity_ == 0 ? kInitialSlots : capacity_;
    while (capacity < slots) capacity *= 2;
    for (const auto& pool : pools_) {
        if (pool) pool->resize(capacity);
    }
    versions_.reserve(capacity);
    masks_.reserve(capacity);
    // Every slot could be free at once; with this room, destroy never reallocates the list.
    free_.reserve(capacity);
    capacity_ = capacity;
}

// Updates the mask and the type's counter but not the journal. Callers journal, so that an
// operation setting several bits can leave a single entry.
void World::setBit(std::uint32_t index, ComponentId id) {
    masks_[index].set(id);
    ++typeVersions_[id];
}

void World::clearBit(std::uint32_t index, ComponentId id) {
    masks_[index].reset(id);
    ++typeVersions_[id];
}

void World::noteChange(std::uint32_t index, const ComponentMask& types) {
    // By capacity, not live slots, so the journal's own buffer grows only with the world's.
    const std::size_t keep = std::max<std::size_t>(kJournalFloor, capacity_);
    if (journal_.capacity() < 2 * keep) journal_.reserve(2 * keep);
    // With up to 1024 slots, keep is 1024: at 2048 entries the oldest 1024 go and journalBase_
    // rises by 1024. Dropping half at a time spreads the cost of the move over many changes, and
    // the base keeps positions held by readers meaningful.
    if (journal_.size() >= 2 * keep) {
        const std::size_t dropped = journal_.size() - keep;
        journal_.erase(journal_.begin(), journal_.begin() + static_cast<std::ptrdiff_t>(dropped));
        journalBase_ += dropped;
    }
    journal_.push_back({index, types});
}

void World::noteBit(std::uint32_t index, ComponentId id) {
    ComponentMask types;
    types.set(id);
    noteChange(index, types);
}

// Positions count from the world's beginning: with journalBase_ at 1024, position 1500 starts at
// element 476. Nullopt means the entries were dropped, or the position lies ahead, and the reader
// must rescan. The span views the journal itself, so use it before the next structural change.
std::optional<std::span<const StructuralChange>> World::changesSince(std::uint64_t from) const {
    if (from < journalBase_ || from > changeCount()) return std::nullopt;
    return std::span<const StructuralChange>(journal_).subspan(static_cast<std::size_t>(from - journalBase_));
}

Entity World::create() {
    const Entity entity = createSlot();
    noteBit(entity.index, kAliveId);
    return entity;
}

// Leaves journaling to create, createTemplate and instantiate, which record the slot once its mask
// is complete.
Entity World::createSlot() {
    checkStructural();
    std::uint32_t index = 0;
    if (!free_.empty()) {
        // LIFO reuse keeps index allocation a pure function of the order of
        // creations and destructions.
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(versions_.size());
        growTo(versions_.size() + 1);
        versions_.push_back(kFirstVersion);
        masks_.emplace_back();
    }
    setBit(index, kAliveId);
    ++live_;
    // For a reused slot, destroy has already raised this version.
    return {index, versions_[index]};
}

Entity World::createTemplate() {
    const Entity entity = createSlot();
    setBit(entity.index, kTemplateId);
    noteChange(entity.index, masks_[entity.index]);
    return entity;
}

// The version rejects stale handles. The alive bit is needed too, since a free slot already
// carries the version its next entity will have.
bool World::exists(Entity entity) const {
    return entity.index < versions_.size() && versions_[entity.index] == entity.version &&
           masks_[entity.index].test(kAliveId);
}

bool World::isTemplate(Entity entity) const {
    return exists(entity) && masks_[entity.index].test(kTemplateId);
}

bool World::destroy(Entity entity) {
    checkStructural();
    if (!exists(entity)) return false;
    const std::uint32_t index = entity.index;
    // Walks the old mask, marks included, so it must run before the mask is cleared.
    masks_[index].forEach([this, index](ComponentId id) {
        if (pools_[id]) pools_[id]->erase(index);
        ++typeVersions_[id];
    });
    // Journals the full old mask, telling readers every type the slot lost.
    noteChange(index, masks_[index]);
    masks_[index] = {};
    // After entity 7.1 is destroyed, slot 7 returns as 7.2 and handle 7.1 no longer exists.
    versions_[index] = nextVersion(versions_[index]);
    free_.push_back(index);
    --live_;
    return true;
}

Entity World::instantiate(Entity source) {
    checkStructural();
    if (!exists(source)) {
        Log::error("entity world: instantiate of " + describe(source) + ", which is gone");
        return Entity::null();
    }
    const Entity copy = createSlot();
    // Copied by value after createSlot, which may have grown masks_. Dropping the template mark
    // makes the copy an ordinary entity; the alive mark is already set on it.
    ComponentMask mask = masks_[source.index];
    mask.reset(kTemplateId);
    mask.reset(kAliveId);
    mask.forEach([&](ComponentId id) {
        if (pools_[id]) pools_[id]->copy(source.index, copy.index);
        setBit(copy.index, id);
    });
    noteChange(copy.index, masks_[copy.index]);
    // Must follow the copying, as it patches the values now in the new slot.
    retargetEntityFields(copy.index, source, copy);
    return copy;
}

// Makes self-references follow the copy: when 3.1 is copied to 9.1, a field holding 3.1 becomes
// 9.1, while one holding 5.1 stays as it is.
void World::retargetEntityFields(std::uint32_t index, Entity from, Entity to) {
    masks_[index].forEach([&](ComponentId id) {
        const ComponentInfo& info = *infos_[id];
        if (info.storage != ComponentStorage::Value || info.entityFieldOffsets.empty()) return;
        auto* record = static_cast<std::byte*>(pools_[id]->at(index));
        for (const std::uint32_t offset : info.entityFieldOffsets) {
            Entity field;
            std::memcpy(&field, record + offset, sizeof(Entity));
            if (field == from) std::memcpy(record + offset, &to, sizeof(Entity));
        }
    });
}

// The id must be of a type that has a pool; the pointer is not tested here.
void* World::componentPtr(ComponentId id, std::uint32_t index) const {
    ecsCheck(storage(id) != ComponentStorage::Managed || onMainThread(),
             "managed components are read on the main thread only");
    return pools_[id]->at(index);
}

void* World::checkedComponent(Entity entity, ComponentId id) const {
    ecsCheck(hasRaw(entity, id),
             "get of a component the entity does not have (or of an entity that is gone)");
    return componentPtr(id, entity.index);
}

// The id is checked first because it indexes the mask.
bool World::hasRaw(Entity entity, ComponentId id) const {
    return isComponentId(id) && exists(entity) && masks_[entity.index].test(id);
}

bool World::refusedId(std::string_view operation, ComponentId id) const {
    if (isComponentId(id)) [[likely]]
        return false;
    Log::error("entity world: " + std::string(operation) + " of component id " + std::to_string(id) +
               ", which is not registered; refused");
    return true;
}

void World::addRaw(Entity entity, ComponentId id, const void* value) {
    if (refusedId("add", id)) return;
    if (!exists(entity)) {
        Log::error("entity world: add of " + infos_[id]->name + " to " + describe(entity) +
                   ", which is gone");
        return;
    }
    // Adding a component the entity already has only overwrites its value. That is no structural
    // change, so it is allowed during iteration and is not journaled.
    if (!masks_[entity.index].test(id)) {
        checkStructural();
        setBit(entity.index, id);
        noteBit(entity.index, id);
    }
    if (pools_[id]) pools_[id]->assign(entity.index, value);
}

// Never touches the mask, hence no structural check and no journal entry.
bool World::setRaw(Entity entity, ComponentId id, const void* value) {
    if (refusedId("set", id)) return false;
    if (!hasRaw(entity, id)) {
        Log::error("entity world: set of " + infos_[id]->name + " on " + describe(entity) +
                   ", which lacks it");
        return false;
    }
    if (pools_[id]) pools_[id]->assign(entity.index, value);
    return true;
}

void World::removeRaw(Entity entity, ComponentId id) {
    // Removing an absent component, or one from an entity that is gone, does nothing and logs
    // nothing.
    if (refusedId("remove", id) || !hasRaw(entity, id)) return;
    checkStructural();
    clearBit(entity.index, id);
    noteBit(entity.index, id);
    if (pools_[id]) pools_[id]->erase(entity.index);
}

// Covers live slots in index order, with their versions and masks. Mask bits are component ids, so
// hashes compare only between worlds that registered their types in the same order.
std::uint64_t World::hash() const {
    Hasher hasher;
    for (std::uint32_t index = 0; index < versions_.size(); ++index) {
        const ComponentMask& mask = masks_[index];
        if (!mask.test(kAliveId)) continue;
        hasher.add(index);
        hasher.add(versions_[index]);
        for (const std::uint64_t word : mask.words()) hasher.add(word);
        mask.forEach([&](ComponentId id) {
            const ComponentInfo& info = *infos_[id];
            // Tags and managed components count through their mask bits alone.
            if (info.storage != ComponentStorage::Value) return;
            const auto* record = static_cast<const std::byte*>(pools_[id]->at(index));
            // Going field by field leaves out padding bytes, whose contents could differ between
            // equal records.
            for (const FieldInfo& field : info.fields) hasher.addBytes(record + field.offset, field.size);
        });
    }
    return hasher.value();
}

}  // namespace engine
