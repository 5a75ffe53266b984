#pragma once
// Storage of one component type. Value components live in a dense array
// indexed by entity index (slots of entities without the component hold stale
// data that nothing reads); managed components live in a map by index.

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine {

class ComponentPool {
public:
    virtual ~ComponentPool() = default;

    virtual void resize(std::size_t slots) = 0;
    virtual void* at(std::uint32_t index) = 0;
    // A null value assigns the default record.
    virtual void assign(std::uint32_t index, const void* value) = 0;
    virtual void copy(std::uint32_t from, std::uint32_t to) = 0;
    virtual void erase(std::uint32_t index) = 0;
};

template <class T>
class ValuePool final : public ComponentPool {
public:
    T* data() { return items_.data(); }

    void resize(std::size_t slots) override { items_.resize(slots); }
    void* at(std::uint32_t index) override { return &items_[index]; }
    void assign(std::uint32_t index, const void* value) override {
        if (value) {
            std::memcpy(static_cast<void*>(&items_[index]), value, sizeof(T));
        } else {
            items_[index] = T{};
        }
    }
    void copy(std::uint32_t from, std::uint32_t to) override { items_[to] = items_[from]; }
    void erase(std::uint32_t) override {}

private:
    std::vector<T> items_;
};

template <class T>
class ManagedPool final : public ComponentPool {
public:
    void resize(std::size_t) override {}
    void* at(std::uint32_t index) override {
        const auto found = items_.find(index);
        return found == items_.end() ? nullptr : &found->second;
    }
    void assign(std::uint32_t index, const void* value) override {
        if (value) {
            items_.insert_or_assign(index, *static_cast<const T*>(value));
        } else {
            items_.insert_or_assign(index, T{});
        }
    }
    void copy(std::uint32_t from, std::uint32_t to) override {
        const auto found = items_.find(from);
        if (found != items_.end()) items_.insert_or_assign(to, found->second);
    }
    void erase(std::uint32_t index) override { items_.erase(index); }

private:
    std::unordered_map<std::uint32_t, T> items_;
};

}  // namespace engine
