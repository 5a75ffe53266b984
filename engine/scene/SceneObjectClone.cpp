// SceneObject::clone: copies of live subtrees.

#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/scene/BuildScope.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject& SceneObject::clone(Transform* parent) const {
    BuildScope scope;  // awake and onEnable once every copy and Ref is in place
    CloneMap map;
    std::vector<Component*> copies;
    SceneObject& copy = copyTree(*this, parent, map, copies);
    copy.setName(name_ + "(Clone)");
    // Refs are remapped only after the whole subtree is copied, since a component on the first
    // child may name an object in the second, which the map does not know until then.
    for (Component* c : copies) c->remapRefs(map);
    return copy;
}

SceneObject& SceneObject::copyTree(const SceneObject& original, Transform* parent, CloneMap& map,
                                   std::vector<Component*>& copies) {
    auto* object = new SceneObject(original.name_);
    object->tag_ = original.tag_;
    {
        OwnerScope scope(*object);
        object->installTransform(original.transform_->cloneTransform());
    }
    place(*object, parent);
    object->activeSelf_ = original.activeSelf_;
    // Replaces the value from place(), which ignores activeSelf_. The fields are written directly,
    // without setActive(), because no behaviour is attached yet and there are no hooks to run.
    object->activeInHierarchy_ =
        original.activeSelf_ && (!parent || parent->sceneObject().activeInHierarchy());
    map.add(original, *object);
    map.add(*original.transform_, *object->transform_);
    copies.push_back(object->transform_);
    for (std::size_t i = 0; i < original.components_.size(); ++i) {
        const Component& c = *original.components_[i];
        // The transform was already copied by cloneTransform(), and destroyed components are left
        // behind.
        if (&c == original.transform_ || !c.isAlive()) continue;
        Component* copy = c.cloneInto(*object);
        if (!copy) {
            Log::error("\"" + original.name_ +
                       "\": a component that cannot be copied was left out of its copy (" + typeid(c).name() +
                       ")");
            continue;
        }
        map.add(c, *copy);
        copies.push_back(copy);
    }
    for (int i = 0; i < original.childObjectCount(); ++i) {
        // Children are copied in order, each under the new transform, so sibling order matches the
        // original.
        copyTree(original.childObject(i), object->transform_, map, copies);
    }
    return *object;
}

}  // namespace engine
