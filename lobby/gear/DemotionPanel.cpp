#include "lobby/gear/DemotionPanel.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void DemotionPanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<DemotionPanel>(kPrefabPath, kRootName, "ui_reset_title");
}

void DemotionPanel::ClosePanel() {
    sceneObject().setActive(false);
}

}  // namespace game
