#include "lobby/shell/LevelUpPanel.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void LevelUpPanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<LevelUpPanel>(kPrefabPath, kRootName, "ui_level_up");
}

void LevelUpPanel::OpenPanel(const Reward&) {
    sceneObject().setActive(true);
}

void LevelUpPanel::OnClickBtnClose() {
    sceneObject().setActive(false);
}

}  // namespace game
