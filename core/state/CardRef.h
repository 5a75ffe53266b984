#pragma once
// A weak handle to a lobby object seen through one of its interfaces (a card,
// the lobby controller). It tests false from the moment the object is
// destroyed, like engine::Ref, so the player state never holds a dangling card.

#include <type_traits>

#include "engine/scene/Ref.h"

namespace game {

template <class I>
class CardRef {
public:
    CardRef() = default;
    CardRef(std::nullptr_t) {}
    // T is an engine::Object that implements I.
    template <class T,
              class = std::enable_if_t<std::is_base_of_v<engine::Object, T> && std::is_convertible_v<T*, I*>>>
    CardRef(T* object) : life_(object), card_(object) {}

    I* get() const { return life_ ? card_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::Ref<engine::Object> life_;
    I* card_ = nullptr;
};

}  // namespace game
