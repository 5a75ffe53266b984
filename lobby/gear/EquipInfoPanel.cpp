#include "lobby/gear/EquipInfoPanel.h"

#include "lobby/gear/EquipItem.h"
#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void EquipInfoPanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<EquipInfoPanel>(kPrefabPath, kRootName, "ui_gear_title");
}

void EquipInfoPanel::OpenPanel(EquipItem& shown) {
    card = &shown;
    sceneObject().setActive(true);
}

void EquipInfoPanel::OpenPanel(EquipItem& shown, int orderId) {
    shopItemOrderId = orderId;
    OpenPanel(shown);
}

void EquipInfoPanel::ClosePanel() {
    sceneObject().setActive(false);
}

}  // namespace game
