/*
 * Records changes to the world as commands and applies them later in one pass, ordered by sort
 * key, then writer, then position. Each writer appends to a list of its own and copies component
 * values into that list's payload. An instantiate returns a deferred handle at once; playback
 * stores the real entity in the handle's slot, and later commands and entity fields that carry the
 * handle are resolved through it. Playback ends by clearing the buffer, which makes its handles
 * stale.
 */
#include "engine/ecs/CommandBuffer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A deferred handle: index = slot in its list, version = deferred bit, the
// buffer's epoch (so a handle kept past its playback resolves to nothing) and
// the list's ordinal.
constexpr std::uint32_t kOrdinalBits = 20;
constexpr std::uint32_t kOrdinalMask = (1u << kOrdinalBits) - 1;
// The epoch gets the bits between the ordinal and the deferred bit, so only its low part is stored
// and compared.
constexpr std::uint32_t kEpochMask = (Entity::kDeferredBit - 1) >> kOrdinalBits;

// Marks a command without a value; 0 would not do, as it is the first chunk's index.
constexpr std::uint32_t kNoPayload = UINT32_MAX;
constexpr std::size_t kListReserve = 256;

constexpr std::size_t chunksFor(std::size_t size) {
    // Rounds up to whole chunks: if a chunk were 64 bytes, a value of 100 would take (100 + 63) /
    // 64 = 2.
    return (size + sizeof(detail::PayloadChunk) - 1) / sizeof(detail::PayloadChunk);
}

}  // namespace

Entity CommandWriter::instantiate(std::uint32_t sortKey, Entity source) {
    const auto slot = static_cast<std::uint32_t>(list_->created.size());
    // Holds the handle's place until playback creates the entity. A command that uses the handle
    // must sort after this one, or it still resolves to null.
    list_->created.push_back(Entity::null());
    list_->commands.push_back({sortKey, detail::CommandKind::Instantiate, 0, slot, source});
    return {slot, Entity::kDeferredBit | ((list_->epoch & kEpochMask) << kOrdinalBits) | list_->ordinal};
}

void CommandWriter::destroy(std::uint32_t sortKey, Entity entity) {
    list_->commands.push_back({sortKey, detail::CommandKind::Destroy, 0, 0, entity});
}

void CommandWriter::record(std::uint32_t sortKey, detail::CommandKind kind, Entity entity, ComponentId type,
                           const void* value, std::size_t size) {
    // A type the world does not know is dropped here, so it shows up in neither the command count
    // nor the playback stats.
    if (!world_->isComponentId(type)) return;
    std::uint32_t chunk = kNoPayload;
    if (value && size > 0) {
        // Kept as an index because the payload vector may move when it grows.
        chunk = static_cast<std::uint32_t>(list_->payload.size());
        list_->payload.resize(list_->payload.size() + chunksFor(size));
        std::memcpy(list_->payload[chunk].bytes, value, size);
    }
    list_->commands.push_back({sortKey, kind, type, chunk, entity});
}

CommandBuffer::CommandBuffer(World& world) : world_(world) {}

CommandBuffer::~CommandBuffer() = default;

CommandWriter CommandBuffer::writer() {
    ecsCheck(used_ <= kOrdinalMask, "too many command writers in one step");
    // Lists from earlier rounds are reused in order, and a new one is made only when this round
    // needs more writers than before. They are held by pointer, so growing lists_ does not move a
    // list that a writer is using.
    if (used_ == lists_.size()) {
        // Room for a busy batch up front, so that a warm step rarely grows a list.
        auto list = std::make_unique<detail::CommandList>();
        list->commands.reserve(kListReserve);
        list->payload.reserve(kListReserve);
        list->created.reserve(kListReserve);
        lists_.push_back(std::move(list));
    }
    detail::CommandList& list = *lists_[used_];
    list.clear();
    list.ordinal = static_cast<std::uint32_t>(used_);
    list.epoch = epoch_;
    ++used_;
    return CommandWriter(list, world_);
}

std::size_t CommandBuffer::commandCount() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < used_; ++i) count += lists_[i]->commands.size();
    return count;
}

void CommandBuffer::clear() {
    for (std::size_t i = 0; i < used_; ++i) lists_[i]->clear();
    used_ = 0;
    // A new epoch turns handles from the finished round into null instead of letting them point at
    // a reused slot.
    ++epoch_;
}

Entity CommandBuffer::resolve(Entity entity) const {
    if (!entity.isDeferred()) return entity;
    const std::uint32_t ordinal = entity.version & kOrdinalMask;
    const std::uint32_t epoch = (entity.version >> kOrdinalBits) & kEpochMask;
    // The epoch is masked in the same way as when the handle was made. The ordinal check keeps the
    // lookup within the lists in use.
    if (epoch != (epoch_ & kEpochMask) || ordinal >= used_) return Entity::null();
    const detail::CommandList& list = *lists_[ordinal];
    return entity.index < list.created.size() ? list.created[entity.index] : Entity::null();
}

void CommandBuffer::patchEntityFields(ComponentId type, std::byte* value) const {
    for (const std::uint32_t offset : world_.componentInfo(type).entityFieldOffsets) {
        Entity field;
        // The value is raw bytes, so the field is copied out and back and not accessed through a
        // cast pointer.
        std::memcpy(&field, value + offset, sizeof(Entity));
        if (!field.isDeferred()) continue;
        field = resolve(field);
        std::memcpy(value + offset, &field, sizeof(Entity));
    }
}

PlaybackStats CommandBuffer::playback() {
    // Small keys are sorted in place of the commands. If list 0 holds sort keys 7 and 3 and list 1
    // holds 3, the order is list 0's second command, list 1's first, then list 0's first.
    order_.clear();
    for (std::size_t l = 0; l < used_; ++l) {
        const auto& commands = lists_[l]->commands;
        for (std::size_t c = 0; c < commands.size(); ++c) {
            order_.push_back(
                {commands[c].sortKey, static_cast<std::uint32_t>(l), static_cast<std::uint32_t>(c)});
        }
    }
    // (sort key, list, position) is unique, so an unstable sort gives the
    // stable order without a temporary buffer.
    std::sort(order_.begin(), order_.end(), [](const Order& a, const Order& b) {
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        if (a.list != b.list) return a.list < b.list;
        return a.command < b.command;
    });

    PlaybackStats stats;
    for (const Order& order : order_) {
        detail::CommandList& list = *lists_[order.list];
        if (apply(list, list.commands[order.command])) {
            ++stats.applied;
        } else {
            ++stats.skipped;
        }
    }
    // Has to come last, since resolving handles above needs the current epoch and list count.
    clear();
    return stats;
}

bool CommandBuffer::apply(detail::CommandList& list, const detail::Command& command) {
    const Entity target = resolve(command.target);
    // Covers targets destroyed by an earlier command as well as handles that resolve to nothing;
    // the command counts as skipped.
    if (!world_.exists(target)) return false;
    const auto payload = [&]() -> std::byte* {
        return command.argument == kNoPayload ? nullptr : list.payload[command.argument].bytes;
    };

    switch (command.kind) {
        case detail::CommandKind::Instantiate:
            // Fills the slot reserved at recording, so commands from here on resolve the handle to
            // the real entity.
            list.created[command.argument] = world_.instantiate(target);
            return true;
        case detail::CommandKind::Destroy:
            return world_.destroy(target);
        case detail::CommandKind::Remove:
            world_.removeRaw(target, command.type);
            return true;
        case detail::CommandKind::Add: {
            std::byte* value = payload();
            // Deferred entities inside the value are replaced before the world receives it, as the
            // handles mean nothing outside this buffer.
            if (value) patchEntityFields(command.type, value);
            world_.addRaw(target, command.type, value);
            return true;
        }
        case detail::CommandKind::Set: {
            // Checked at playback and not at recording, because an earlier command may have added
            // or removed the component.
            if (!world_.hasRaw(target, command.type)) {
                Log::warning("command buffer: set of " + world_.componentInfo(command.type).name +
                             " on an entity without it; skipped");
                return false;
            }
            std::byte* value = payload();
            patchEntityFields(command.type, value);
            world_.setRaw(target, command.type, value);
            return true;
        }
    }
    return false;
}

}  // namespace engine
