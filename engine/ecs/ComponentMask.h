/*
 * Packs component ids into 64-bit words, id / 64 choosing the word and id % 64 the bit, so a query
 * can match an entity with a few word operations. QueryCache passes its required set to
 * containsAll and its excluded set to intersects. Ids aren't range-checked, so each must be below
 * kMaxComponentTypes.
 */
#pragma once
// One bit per component type: the signature of an entity and the all-of and
// none-of sets of a query.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace engine {

using ComponentId = std::uint16_t;

// Keep this a multiple of 64: kWords rounds down, so 100 would leave one word and id 70 would
// index past it.
inline constexpr std::size_t kMaxComponentTypes = 128;

class ComponentMask {
public:
    static constexpr std::size_t kWords = kMaxComponentTypes / 64;

    constexpr void set(ComponentId id) { words_[id / 64] |= bit(id); }
    constexpr void reset(ComponentId id) { words_[id / 64] &= ~bit(id); }
    constexpr bool test(ComponentId id) const { return (words_[id / 64] & bit(id)) != 0; }

    // An empty other is contained in every mask.
    constexpr bool containsAll(const ComponentMask& other) const {
        for (std::size_t w = 0; w < kWords; ++w) {
            if ((words_[w] & other.words_[w]) != other.words_[w]) return false;
        }
        return true;
    }
    constexpr bool intersects(const ComponentMask& other) const {
        for (std::size_t w = 0; w < kWords; ++w) {
            if ((words_[w] & other.words_[w]) != 0) return true;
        }
        return false;
    }
    constexpr bool empty() const {
        for (const std::uint64_t word : words_) {
            if (word != 0) return false;
        }
        return true;
    }
    constexpr bool operator==(const ComponentMask&) const = default;

    // Calls fn(id) for every set bit, in ascending id order.
    template <class Fn>
    constexpr void forEach(Fn&& fn) const {
        for (std::size_t w = 0; w < kWords; ++w) {
            std::uint64_t word = words_[w];
            while (word != 0) {
                const int bitIndex = std::countr_zero(word);
                fn(static_cast<ComponentId>(w * 64 + static_cast<std::size_t>(bitIndex)));
                // Clears the lowest set bit, 1100 becoming 1000, so the loop runs once per set
                // bit.
                word &= word - 1;
            }
        }
    }

    constexpr const std::array<std::uint64_t, kWords>& words() const { return words_; }

private:
    static constexpr std::uint64_t bit(ComponentId id) { return std::uint64_t{1} << (id % 64); }

    std::array<std::uint64_t, kWords> words_{};
};

}  // namespace engine
