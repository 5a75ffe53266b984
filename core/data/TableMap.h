#pragma once
// A loaded table: rows by key, iterated in file order (the order the rows
// were added), like the dictionaries the game code reads.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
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
    using Entry = std::pair<K, T>;
    using Lookup = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    // The row with this key, or nullptr.
    const T* find(Lookup key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool contains(Lookup key) const { return index_.find(key) != index_.end(); }
    const T& at(Lookup key) const {
        if (const T* row = find(key)) return *row;
        throw std::out_of_range("no row with this key");
    }

    void reserve(std::size_t rows) {
        entries_.reserve(rows);
        index_.reserve(rows);
    }
    // Adds the row unless its key is taken: the first row with a key wins.
    bool add(K key, T row) {
        T& slot = beginRow();
        slot = std::move(row);
        return commitRow(std::move(key));
    }
    // Decodes straight into a new last row, then keeps it or drops it by key.
    T& beginRow() { return entries_.emplace_back().second; }
    bool commitRow(K key) {
        const auto index = static_cast<std::uint32_t>(entries_.size() - 1);
        if (!index_.emplace(key, index).second) {
            entries_.pop_back();
            return false;
        }
        entries_.back().first = std::move(key);
        return true;
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, std::uint32_t, TableKeyHash, std::equal_to<>> index_;
};

}  // namespace game
