#pragma once
// Scene-object helpers.

#include <string>
#include <string_view>

#include "engine/scene/SceneObject.h"

namespace game {

class VaskCommon {
public:
    // A new object named mName in the active scene.
    static engine::SceneObject& CreateObject(std::string_view mName);
    // A new object named mName, or nullptr (and nothing made) when an active
    // object of that name exists already.
    static engine::SceneObject* CreateObjectOnce(std::string_view mName);
};

}  // namespace game
