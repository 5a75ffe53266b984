/*
 * Ties a component to the object named by constructingOwner_ while its constructor runs, and gives
 * the defaults for copying: no copy and no Refs to re-point.
 */
#include "engine/scene/Component.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

SceneObject* Component::constructingOwner_ = nullptr;

Component::Component() : owner_(constructingOwner_) {
    if (!owner_) {
        // A component without an object would break every hook and lookup.
        Log::error("A component was made outside SceneObject::addComponent");
        std::abort();
    }
}

// The owner is taken from constructingOwner_, not from other, so the copy belongs to the object
// being built.
Component::Component(const Component& other) : Object(other), owner_(constructingOwner_) {
    if (!owner_) {
        Log::error("A component was copied outside SceneObject::clone");
        std::abort();
    }
}

Component::~Component() = default;

Component* Component::cloneInto(SceneObject&) const {
    return nullptr;
}

void Component::remapRefs(const CloneMap&) {}

Transform& Component::transform() const {
    return owner_->transform();
}

}  // namespace engine
