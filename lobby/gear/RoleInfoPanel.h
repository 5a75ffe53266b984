#pragma once
// A character card's detail panel.

#include "engine/scene/Behaviour.h"

namespace game {

class RoleInfoPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/RoleInfoPanel";
    static constexpr const char* kRootName = "RoleInfoPanel";

    static void RegisterPrefab();

    void ClosePanel();
};

}  // namespace game
