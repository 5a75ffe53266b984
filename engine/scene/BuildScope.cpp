#include "engine/scene/BuildScope.h"

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
namespace {

struct PendingAwake {
    std::vector<Ref<Behaviour>> behaviours;
    int openScopes = 0;
};

PendingAwake& pending() {
    static PendingAwake p;
    return p;
}

}  // namespace

BuildScope::BuildScope() : begin_(pending().behaviours.size()) {
    ++pending().openScopes;
}

BuildScope::~BuildScope() {
    PendingAwake& p = pending();
    --p.openScopes;
    // Behaviours added by these awake() calls go to the scope still open, if any.
    const std::size_t end = p.behaviours.size();
    for (std::size_t i = begin_; i < end; ++i) {
        const Ref<Behaviour> next = p.behaviours[i];  // a copy: awake() may grow the list
        if (Behaviour* b = next.get()) b->doAwake();
    }
    const auto first = p.behaviours.begin() + static_cast<std::ptrdiff_t>(begin_);
    p.behaviours.erase(first, first + static_cast<std::ptrdiff_t>(end - begin_));
}

bool BuildScope::isOpen() {
    return pending().openScopes > 0;
}

void BuildScope::enqueue(Behaviour& behaviour) {
    pending().behaviours.emplace_back(behaviour);
}

}  // namespace engine
