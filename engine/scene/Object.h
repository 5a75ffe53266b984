#pragma once
// Base of everything a Ref can point at (scene objects and their components).
// Each live object holds a slot in a generation table; destroying it bumps the
// slot's generation, so every Ref to it tests false from that moment, even
// while the memory itself lives on until the end of the frame.

#include <cstdint>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    std::uint32_t refSlot() const { return slot_; }
    std::uint32_t refGeneration() const { return generation_; }

    // False once markDestroyed() ran: the object is on its way out.
    bool isAlive() const;

    // Is (slot, generation) still a live object? Used by Ref.
    static bool isLive(std::uint32_t slot, std::uint32_t generation);

protected:
    // A copy is a new object with a slot of its own (see SceneObject::clone).
    Object(const Object&);

    // Invalidates every Ref to this object. Idempotent.
    void markDestroyed();

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

}  // namespace engine
