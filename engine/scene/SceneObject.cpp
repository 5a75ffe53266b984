/*
 * Builds scene nodes, hangs components on them and spreads active-state changes down the tree. An
 * object gets its transform first, then place() links it under a parent or as a root, and only
 * then can components go through attach(). OwnerScope surrounds construction so that a component
 * can learn its owner. The parent and child links live in Transform, so the hierarchy helpers here
 * go through transform_.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/BuildScope.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routines.h"

namespace engine {

// Saves the outer owner so that constructions may nest: if a constructor builds another object,
// the destructor puts the first owner back.
SceneObject::OwnerScope::OwnerScope(SceneObject& owner) : previous_(Component::constructingOwner_) {
    Component::constructingOwner_ = &owner;
}

SceneObject::OwnerScope::~OwnerScope() {
    Component::constructingOwner_ = previous_;
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::create(std::string name, Transform* parent) {
    return create<Transform>(std::move(name), parent);
}

void SceneObject::installTransform(std::unique_ptr<Transform> transform) {
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

void SceneObject::place(SceneObject& object, Transform* parent) {
    if (parent) {
        object.transform_->attachTo(parent);
        object.activeInHierarchy_ = parent->sceneObject().activeInHierarchy();
        // Made under an object on its way out: it goes with it.
        if (parent->sceneObject().destroyRequested()) SceneManager::markTreeDestroyed(object);
    } else {
        SceneManager::addRoot(SceneManager::activeScene(), object);
    }
}

Scene& SceneObject::scene() const {
    return *transform_->root().sceneObject().scene_;
}

int SceneObject::childObjectCount() const {
    return transform_->childCount();
}
SceneObject& SceneObject::childObject(int index) const {
    return transform_->child(index)->sceneObject();
}
SceneObject* SceneObject::parentObject() const {
    return transform_->parent() ? &transform_->parent()->sceneObject() : nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    components_.push_back(std::move(component));
    // The component is stored either way, but on a doomed object it is marked destroyed at once
    // and neither registered nor awoken.
    if (destroyRequested_) {
        added.markComponentDestroyed();
        return;
    }
    auto* behaviour = dynamic_cast<Behaviour*>(&added);
    if (!behaviour) return;
    SceneManager::registerBehaviour(*behaviour);
    if (BuildScope::isOpen()) {
        BuildScope::enqueue(*behaviour);
    } else {
        behaviour->doAwake();
    }
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void SceneObject::refreshActiveInHierarchy() {
    const SceneObject* parent = parentObject();
    const bool now = activeSelf_ && (!parent || parent->activeInHierarchy_);
    // An unchanged state ends the walk: a child switched off itself stays off when its parent
    // toggles, so its subtree needs no visit.
    if (now == activeInHierarchy_) return;
    // Must be set before the recursion below, because the children read this flag from their
    // parent.
    activeInHierarchy_ = now;
    // Indexed loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components_[i].get());
        if (!behaviour) continue;
        if (!now) Routines::main().stopOnDeactivate(behaviour);
        behaviour->refreshEnabledState();
    }
    for (int i = 0; i < childObjectCount(); ++i) childObject(i).refreshActiveInHierarchy();
}

}  // namespace engine
