#include "lobby/shell/OpenBoxPanel.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void OpenBoxPanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<OpenBoxPanel>(kPrefabPath, kRootName, "ui_supply_box");
}

void OpenBoxPanel::OpenPanel(const DrawCardItem&, const std::vector<Backpack>&) {
    sceneObject().setActive(true);
}

void OpenBoxPanel::OpenPanel(const Reward&) {
    sceneObject().setActive(true);
}

void OpenBoxPanel::OnClickBtnClose() {
    sceneObject().setActive(false);
}

void OpenBoxPanel::OnClickBtnSkip() {}

void OpenBoxPanel::onDisable() {}

}  // namespace game
