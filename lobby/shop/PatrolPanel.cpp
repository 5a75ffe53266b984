#include "lobby/shop/PatrolPanel.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void PatrolPanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<PatrolPanel>(kPrefabPath, kRootName, "ui_patrol");
}

void PatrolPanel::OpenPanel() {
    sceneObject().setActive(true);
}

void PatrolPanel::ClosePanel() {
    sceneObject().setActive(false);
}

}  // namespace game
