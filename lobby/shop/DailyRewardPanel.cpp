#include "lobby/shop/DailyRewardPanel.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void DailyRewardPanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<DailyRewardPanel>(kPrefabPath, kRootName, "ui_sign_in_title");
}

void DailyRewardPanel::OpenPanel() {
    sceneObject().setActive(true);
}

void DailyRewardPanel::ClosePanel() {
    sceneObject().setActive(false);
}

bool DailyRewardPanel::RedDot() const {
    return false;
}

}  // namespace game
