#include "lobby/shop/MailInfoPanel.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void MailInfoPanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<MailInfoPanel>(kPrefabPath, kRootName, "ui_mail");
}

void MailInfoPanel::ClosePanel() {
    sceneObject().setActive(false);
}

}  // namespace game
