#pragma once
// Templates ("prefabs") by resource path ("Boss/Boss3", "Fx/FX_medbox"): C++
// builder functions that create the subtree under the given parent, add the
// behaviours and bind their fields, and return the root.

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class Transform;

class Prefabs {
public:
    using Builder = std::function<SceneObject&(Transform* parent)>;

    // Registers (or replaces) the builder of a path.
    static void add(std::string path, Builder builder);
    static bool contains(std::string_view path);
    static void clear();

    // Builds a copy as the last child of `parent` (a root of the active scene
    // without one), named "<root name>(Clone)", inside a BuildScope. An unknown
    // path logs an error and gives an empty Ref.
    static Ref<SceneObject> instantiate(std::string_view path, Transform* parent = nullptr);
};

}  // namespace engine
