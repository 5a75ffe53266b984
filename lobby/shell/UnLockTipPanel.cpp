#include "lobby/shell/UnLockTipPanel.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void UnLockTipPanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<UnLockTipPanel>(kPrefabPath, kRootName, "ui_unlock");
}

void UnLockTipPanel::OpenPanel(int) {}

void UnLockTipPanel::GetEndPos(int, engine::Vec3) {}

void UnLockTipPanel::GetInfo(int) {}

void UnLockTipPanel::OnClickBtnClose() {
    sceneObject().setActive(false);
}

void UnLockTipPanel::IconAnimation() {}

}  // namespace game
