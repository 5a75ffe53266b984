#include "lobby/shell/SettingPanel.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void SettingPanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<SettingPanel>(kPrefabPath, kRootName, "ui_settings");
}

void SettingPanel::OpenPanel() {
    sceneObject().setActive(true);
}

}  // namespace game
