/*
 * Keeps builder functions by path and runs them inside a BuildScope, so the awake calls of a new
 * subtree wait until its builder is done.
 */
#include "engine/scene/Prefabs.h"

#include <exception>
#include <map>

#include "engine/base/Log.h"
#include "engine/scene/BuildScope.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

std::map<std::string, Prefabs::Builder, std::less<>>& builders() {
    static std::map<std::string, Prefabs::Builder, std::less<>> registry;
    return registry;
}

}  // namespace

void Prefabs::add(std::string path, Builder builder) {
    builders()[std::move(path)] = std::move(builder);
}

bool Prefabs::contains(std::string_view path) {
    return builders().find(path) != builders().end();
}

void Prefabs::clear() {
    builders().clear();
}

Ref<SceneObject> Prefabs::instantiate(std::string_view path, Transform* parent) {
    const auto it = builders().find(path);
    if (it == builders().end()) {
        Log::error("Prefab \"" + std::string(path) + "\" is not registered");
        return {};
    }
    const Builder builder = it->second;  // a copy: the builder may register prefabs
    // Declared outside the try block, so it closes after the returned Ref is made; an awake that
    // destroys the root leaves the caller a Ref that tests false. When the builder throws, the
    // behaviours it had added by then still awake.
    BuildScope scope;
    try {
        SceneObject& root = builder(parent);
        root.setName(root.name() + "(Clone)");  // before awake, which may read it
        return Ref<SceneObject>(root);
    } catch (const std::exception& e) {
        Log::error("Building prefab \"" + std::string(path) + "\" failed: " + e.what());
        return {};
    }
}

}  // namespace engine
