#pragma once
// Base of everything attached to a SceneObject: its Transform and behaviours.
// Components are made only by SceneObject::addComponent (or as the object's
// Transform), so sceneObject() is valid from the constructor on.

#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;

    // Forwarders to the owning object, for brevity in game code.
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;

protected:
    Component();

private:
    friend class SceneObject;
    friend class SceneManager;

    void markComponentDestroyed() { markDestroyed(); }

    // Set by SceneObject while it constructs a component for itself.
    static SceneObject* constructingOwner_;

    SceneObject* owner_;
};

}  // namespace engine

// The forwarders above are defined after SceneObject, which needs Component.
#include "engine/scene/SceneObject.h"
