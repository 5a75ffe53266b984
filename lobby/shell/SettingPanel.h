#pragma once
// The settings panel: the player's id and three switches.

#include "engine/scene/Behaviour.h"

namespace game {

class SettingPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/SettingPanel";
    static constexpr const char* kRootName = "SettingPanel";

    static void RegisterPrefab();

    void OpenPanel();
};

}  // namespace game
