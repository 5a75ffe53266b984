#include "lobby/shop/QuickPatrolPanel.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void QuickPatrolPanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<QuickPatrolPanel>(kPrefabPath, kRootName, "ui_quick_patrol");
}

void QuickPatrolPanel::OpenPanel() {
    sceneObject().setActive(true);
}

void QuickPatrolPanel::ClosePanel() {
    sceneObject().setActive(false);
}

}  // namespace game
