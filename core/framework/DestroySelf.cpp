/*
 * `time` is read once, at start, so it must be set before then.
 */
#include "core/framework/DestroySelf.h"

#include "engine/scene/SceneObject.h"

namespace game {

void DestroySelf::start() {
    engine::destroy(sceneObject(), time);
}

}  // namespace game
