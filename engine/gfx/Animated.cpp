/*
 * Advances self-moving objects from one shared list of pointers it does not own; objects join and
 * leave it themselves, even in the middle of a pass, and the base destructor takes out one that is
 * still registered.
 */
#include "engine/gfx/Animated.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Registry {
    std::vector<Animated*> items;
    bool iterating = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Animated::~Animated() {
    unregisterAnimated();
}

void Animated::registerAnimated() {
    if (registered_) return;
    registered_ = true;
    registry().items.push_back(this);
}

void Animated::unregisterAnimated() {
    if (!registered_) return;
    registered_ = false;
    Registry& r = registry();
    const auto it = std::find(r.items.begin(), r.items.end(), this);
    if (it == r.items.end()) return;
    // Erasing mid-pass would shift later items under the loop's index and skip one, so the slot is
    // blanked and swept afterwards.
    if (r.iterating) {
        *it = nullptr;
    } else {
        r.items.erase(it);
    }
}

void Animated::advanceAll(float scaledDelta, float unscaledDelta) {
    Registry& r = registry();
    r.iterating = true;
    // Indexing up to a count taken beforehand survives reallocation when an object registers
    // mid-pass.
    const std::size_t count = r.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Animated* a = r.items[i]) a->advanceAnimation(scaledDelta, unscaledDelta);
    }
    r.iterating = false;
    std::erase(r.items, nullptr);
}

int Animated::registeredCount() {
    return static_cast<int>(std::count_if(registry().items.begin(), registry().items.end(),
                                          [](const Animated* a) { return a != nullptr; }));
}

}  // namespace engine
