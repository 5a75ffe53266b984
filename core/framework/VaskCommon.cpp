/*
 * Creates named scene objects, either unconditionally or only when the name is free.
 */
#include "core/framework/VaskCommon.h"

#include "engine/scene/SceneManager.h"

namespace game {

engine::SceneObject& VaskCommon::CreateObject(std::string_view mName) {
    return engine::SceneObject::create(std::string(mName));
}

engine::SceneObject* VaskCommon::CreateObjectOnce(std::string_view mName) {
    // The names must match exactly. The search ends before anything is made, so the new object
    // cannot find itself.
    const bool taken = engine::SceneManager::findObject(
                           [mName](engine::SceneObject& o) { return o.name() == mName; }, false) != nullptr;
    return taken ? nullptr : &CreateObject(mName);
}

}  // namespace game
