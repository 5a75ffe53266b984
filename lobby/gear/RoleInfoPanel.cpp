#include "lobby/gear/RoleInfoPanel.h"

#include "lobby/gear/RoleItem.h"
#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void RoleInfoPanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<RoleInfoPanel>(kPrefabPath, kRootName, "ui_hero_info");
}

void RoleInfoPanel::OpenPanel(RoleItem& shown) {
    card = &shown;
    sceneObject().setActive(true);
}

void RoleInfoPanel::OpenPanel(RoleItem& shown, int orderId) {
    shopItemOrderId = orderId;
    OpenPanel(shown);
}

void RoleInfoPanel::ClosePanel() {
    sceneObject().setActive(false);
}

}  // namespace game
