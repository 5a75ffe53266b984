#include "lobby/shop/OpenOneOfFivePanel.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void OpenOneOfFivePanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<OpenOneOfFivePanel>(kPrefabPath, kRootName, "ui_pick_hero");
}

void OpenOneOfFivePanel::OpenPanel(int) {
    sceneObject().setActive(true);
}

void OpenOneOfFivePanel::ClosePanel() {
    sceneObject().setActive(false);
}

}  // namespace game
