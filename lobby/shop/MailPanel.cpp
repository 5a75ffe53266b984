#include "lobby/shop/MailPanel.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void MailPanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<MailPanel>(kPrefabPath, kRootName, "ui_mail");
}

void MailPanel::OpenPanel() {
    sceneObject().setActive(true);
}

void MailPanel::ClosePanel() {
    sceneObject().setActive(false);
}

bool MailPanel::HasNew() const {
    return false;
}

}  // namespace game
