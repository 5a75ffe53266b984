#pragma once
// Base of everything attached to a SceneObject: its Transform and behaviours.
// Components are made only by SceneObject::addComponent (or as the object's
// Transform), so sceneObject() is valid from the constructor on.
//
// Copying with SceneObject::clone: a component that can be copied overrides
// cloneInto() (usually `return cloneAs(*this, copy);`, which runs its copy
// constructor on the copy's object) and, when it holds Refs, remapRefs(),
// which re-points those that name something inside the copied subtree to
// their copies (map.remap(field) per Ref). Refs to outside objects stay.

#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class CloneMap;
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

    // Makes this component's copy on `copy`, with its values; nullptr when it
    // cannot be copied (the copy then lacks it, logged).
    virtual Component* cloneInto(SceneObject& copy) const;
    // Runs on the copy once the whole subtree is copied, before any awake.
    virtual void remapRefs(const CloneMap& map);

protected:
    Component();
    // The copy belongs to the object being built (addComponent with *this).
    Component(const Component& other);

    // cloneInto() of a component whose copy constructor copies what it should.
    template <class T>
    static T* cloneAs(const T& self, SceneObject& copy);

private:
    friend class SceneObject;
    friend class SceneManager;

    void markComponentDestroyed() { markDestroyed(); }

    // Set by SceneObject while it constructs a component for itself.
    static SceneObject* constructingOwner_;

    SceneObject* owner_;
};

}  // namespace engine

// The forwarders and cloneAs are defined after SceneObject, which needs Component.
#include "engine/scene/SceneObject.h"
