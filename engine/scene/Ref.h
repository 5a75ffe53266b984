#pragma once
// Weak, generation-checked handle to an Object. Tests false (and get() gives
// nullptr) once the object is destroyed; never dangles.

#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { reset(object); }
    Ref(T& object) { reset(&object); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.unsafeRaw()), slot_(other.slot()), generation_(other.generation()) {}

    T* get() const { return ptr_ && Object::isLive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset(T* object = nullptr) {
        ptr_ = object;
        slot_ = object ? static_cast<const Object*>(object)->refSlot() : 0;
        generation_ = object ? static_cast<const Object*>(object)->refGeneration() : 0;
    }

    // Same target, alive or not.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return slot_ == other.slot() && generation_ == other.generation() && (ptr_ != nullptr) == (other.unsafeRaw() != nullptr);
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // For Ref conversions only; may dangle.
    T* unsafeRaw() const { return ptr_; }
    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// Downcast a Ref; empty when the target is not a U.
template <class U, class T>
Ref<U> refCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.get()));
}

}  // namespace engine
