/*
 * Resolves a root's index to its object; index must be from 0 to rootCount() - 1.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject& Scene::root(int index) const {
    return roots_[static_cast<std::size_t>(index)]->sceneObject();
}

}  // namespace engine
