#pragma once
// A loaded table: rows by key, iterated in file order (the order the rows
// were added), like the dictionaries the game code reads. Integer keys are
// mostly 1..N, so they index a flat array; other keys go to a hash map.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

struct TableKeyHash {
    using is_transparent = void;
    std::size_t operator()(int key) const { return std::hash<int>{}(key); }
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

template <class K, class T>
class TableMap {
public:
    using key_type = K;
    using Entry = std::pair<K, T>;
    using Lookup = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    // The row with this key, or nullptr.
    const T* find(Lookup key) const {
        const std::uint32_t slot = slotOf(key);
        return slot == kNone ? nullptr : &entries_[slot].second;
    }
    bool contains(Lookup key) const { return slotOf(key) != kNone; }
    const T& at(Lookup key) const {
        if (const T* row = find(key)) return *row;
        throw std::out_of_range("no row with this key");
    }

    void reserve(std::size_t rows) { entries_.reserve(rows); }
    // Adds the row unless its key is taken: the first row with a key wins.
    bool add(K key, T row) {
        beginRow() = std::move(row);
        return commitRow(std::move(key));
    }
    // Decodes straight into a new last row, then keeps it or drops it by key.
    T& beginRow() { return entries_.emplace_back().second; }
    bool commitRow(K key) {
        const auto index = static_cast<std::uint32_t>(entries_.size() - 1);
        if (!claim(key, index)) {
            entries_.pop_back();
            return false;
        }
        entries_.back().first = std::move(key);
        return true;
    }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    static constexpr std::size_t kDenseFloor = 1024;

    bool denseKey(Lookup key) const {
        if constexpr (std::is_same_v<K, int>) {
            return key >= 0 && static_cast<std::size_t>(key) < std::max(kDenseFloor, 4 * entries_.capacity());
        } else {
            return false;
        }
    }

    std::uint32_t slotOf(Lookup key) const {
        if constexpr (std::is_same_v<K, int>) {
            if (key >= 0 && static_cast<std::size_t>(key) < dense_.size())
                return dense_[static_cast<std::size_t>(key)];
        }
        const auto it = sparse_.find(key);
        return it == sparse_.end() ? kNone : it->second;
    }

    bool claim(const K& key, std::uint32_t index) {
        if constexpr (std::is_same_v<K, int>) {
            if (denseKey(key)) {
                const auto at = static_cast<std::size_t>(key);
                if (at >= dense_.size()) dense_.resize(std::max(at + 1, 2 * dense_.size()), kNone);
                if (dense_[at] != kNone) return false;
                dense_[at] = index;
                return true;
            }
        }
        return sparse_.emplace(key, index).second;
    }

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> dense_;  // integer keys near 0..N: key -> entry, or kNone
    std::unordered_map<K, std::uint32_t, TableKeyHash, std::equal_to<>> sparse_;
};

}  // namespace game
