#include "lobby/shop/MissionPanel.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void MissionPanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<MissionPanel>(kPrefabPath, kRootName, "ui_tasks");
}

void MissionPanel::OpenPanel() {
    sceneObject().setActive(true);
}

void MissionPanel::ClosePanel() {
    sceneObject().setActive(false);
}

void MissionPanel::Refresh() {}

bool MissionPanel::Test() const {
    return false;
}

}  // namespace game
