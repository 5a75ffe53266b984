/*
 * Hands out slots and generations so that a Ref can detect a destroyed target; slots are reused,
 * and generations tell their users apart.
 */
#include "engine/scene/Object.h"

#include <vector>

namespace engine {
namespace {

struct SlotTable {
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> freeSlots;
};

// Scene objects live on the main thread only, so the table needs no lock.
SlotTable& slots() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    SlotTable& t = slots();
    if (t.freeSlots.empty()) {
        slot_ = static_cast<std::uint32_t>(t.generations.size());
        // Starting at 1 keeps the 0 of an empty Ref from matching a new slot.
        t.generations.push_back(1);
    } else {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    generation_ = t.generations[slot_];
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    markDestroyed();
    // Example: slot 5 at generation 1 is bumped to 2 before reuse, so old Refs holding 5 and 1
    // stay false.
    slots().freeSlots.push_back(slot_);
}

bool Object::isAlive() const { return slots().generations[slot_] == generation_; }

bool Object::isLive(std::uint32_t slot, std::uint32_t generation) {
    const SlotTable& t = slots();
    return slot < t.generations.size() && t.generations[slot] == generation;
}

void Object::markDestroyed() {
    std::uint32_t& g = slots().generations[slot_];
    if (g == generation_) ++g;
}

}  // namespace engine
