#pragma once
// The originals of a copied subtree and their copies (objects and
// components), for re-pointing Refs in Component::remapRefs.

#include <unordered_map>

#include "engine/scene/Ref.h"

namespace engine {

class CloneMap {
public:
    void add(const Object& original, Object& copy) { copies_[&original] = &copy; }

    // The copy of a live original from the copied subtree, else nullptr.
    Object* copyOf(const Object* original) const {
        const auto it = copies_.find(original);
        return it == copies_.end() ? nullptr : it->second;
    }

    // Points the Ref at the copy of its target when the target was copied;
    // leaves it alone otherwise (empty, or outside the subtree).
    template <class T>
    void remap(Ref<T>& ref) const {
        if (Object* copy = copyOf(ref.get())) ref.reset(dynamic_cast<T*>(copy));
    }

private:
    std::unordered_map<const Object*, Object*> copies_;  // looked up only, never walked
};

}  // namespace engine
