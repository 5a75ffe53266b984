#pragma once
// A node of a scene: name, tag, active flag, a Transform (or a class derived
// from it) and components. Scenes own their objects; other code keeps
// Ref<SceneObject> or Ref<Component>, which test false once destroy() is called.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;
class Transform;
class Behaviour;

class SceneObject final : public Object {
public:
    static constexpr std::string_view kUntagged = "Untagged";

    // A new active object, the last child of `parent`, or a root of the active
    // scene without one. TTransform is Transform or a class derived from it.
    template <class TTransform>
    static SceneObject& create(std::string name, Transform* parent = nullptr);
    static SceneObject& create(std::string name, Transform* parent = nullptr);

    ~SceneObject() override;

    // A copy of this live subtree, the last child of `parent` (a root of the
    // active scene without one), named "<name>(Clone)": every object with its
    // name, tag and active flag, its transform values and the components that
    // can be copied (see Component), their values included. Refs inside the
    // copy that named objects or components of the original subtree name
    // their copies. Built as one build, so the copies' behaviours awake after
    // all of it is in place; timers, routines, tweens and listeners of the
    // original are not copied.
    SceneObject& clone(Transform* parent = nullptr) const;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs onEnable/onDisable in the subtree whose state changes; deactivation
    // stops the subtree's routines.
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    // The scene that holds this object's root.
    Scene& scene() const;

    // Constructs T(args...) on this object. A Behaviour awakes at once (or at
    // the end of the current build) and is enabled when the object is active.
    template <class T, class... Args>
    T& addComponent(Args&&... args);

    // Live components only (not destroyed), in the order they were added.
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // This object, then its descendants depth-first; inactive objects are
    // skipped (with their subtrees) unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component& component(int index) const { return *components_[static_cast<std::size_t>(index)]; }

    // True from the call to destroy() on this object or an ancestor.
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class SceneManager;
    friend class Transform;
    friend class Component;
    friend class Behaviour;

    explicit SceneObject(std::string name);
    void markObjectDestroyed() { markDestroyed(); }
    static void place(SceneObject& object, Transform* parent);
    void installTransform(std::unique_ptr<Transform> transform);
    void attach(std::unique_ptr<Component> component);
    // Recomputes activeInHierarchy for the subtree and runs the hooks it changes.
    void refreshActiveInHierarchy();

    // Hierarchy access for the templates below, which cannot see Transform.
    int childObjectCount() const;
    SceneObject& childObject(int index) const;
    SceneObject* parentObject() const;

    static SceneObject& copyTree(const SceneObject& original, Transform* parent, CloneMap& map,
                                 std::vector<Component*>& copies);

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    // Sets the owner that Component's constructor picks up, for one construction.
    class OwnerScope {
    public:
        explicit OwnerScope(SceneObject& owner);
        ~OwnerScope();
        OwnerScope(const OwnerScope&) = delete;
        OwnerScope& operator=(const OwnerScope&) = delete;

    private:
        SceneObject* previous_;
    };

    std::string name_;
    std::string tag_{kUntagged};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys the object with its subtree, or one component, at the end of the
// frame (onDisable, then onDestroy). Refs to it test false at once. Destroying
// a Transform is refused; a second destroy is a no-op.
void destroy(SceneObject& object);
void destroy(Component& component);
// The same, `delay` seconds of scaled time from now.
void destroy(SceneObject& object, float delay);

template <class T>
void destroy(const Ref<T>& ref) {
    if (T* target = ref.get()) destroy(*target);
}

template <class TTransform>
SceneObject& SceneObject::create(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>, "an object's transform derives from Transform");
    auto* object = new SceneObject(std::move(name));
    {
        OwnerScope scope(*object);
        object->installTransform(std::make_unique<TTransform>());
    }
    place(*object, parent);
    return *object;
}

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
    std::unique_ptr<T> component;
    {
        OwnerScope scope(*this);
        component = std::make_unique<T>(std::forward<Args>(args)...);
    }
    T& result = *component;
    attach(std::move(component));
    return result;
}

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_) {
        if (!c->isAlive()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (!c->isAlive()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    return out;
}

template <class T>
void SceneObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (!c->isAlive()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (int i = 0; i < childObjectCount(); ++i) {
        childObject(i).collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* SceneObject::getComponentInParent(bool includeInactive) const {
    for (const SceneObject* object = this; object; object = object->parentObject()) {
        if (!includeInactive && !object->activeInHierarchy()) continue;
        if (T* found = object->getComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::cloneAs(const T& self, SceneObject& copy) {
    return &copy.addComponent<T>(self);
}

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return owner_->getComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent(bool includeInactive) const {
    return owner_->getComponentInParent<T>(includeInactive);
}

}  // namespace engine

// Transform's own header needs Component and this class first.
#include "engine/scene/Transform.h"
