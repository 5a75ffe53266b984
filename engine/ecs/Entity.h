#pragma once
// Handle to an entity of a World: the slot index and the version the slot had
// when the handle was made. Destroying an entity bumps its slot's version, so
// every older handle stops matching. Command buffers hand out deferred handles
// (top version bit set) that stand for entities made when the buffer plays back.

#include <cstdint>

namespace engine {

struct Entity {
    static constexpr std::uint32_t kNullIndex = UINT32_MAX;
    static constexpr std::uint32_t kDeferredBit = 0x80000000u;

    std::uint32_t index = kNullIndex;
    std::uint32_t version = 0;

    static constexpr Entity null() { return {}; }
    constexpr bool isNull() const { return index == kNullIndex; }
    constexpr bool isDeferred() const { return !isNull() && (version & kDeferredBit) != 0; }
    constexpr bool operator==(const Entity&) const = default;
};

}  // namespace engine
