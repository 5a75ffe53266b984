#include "lobby/gear/EquipSyntheticView.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty view with its title.

namespace game {

void EquipSyntheticView::RegisterPrefab() {
    LobbyScreens::RegisterEmptyView<EquipSyntheticView>(kPrefabPath, kRootName, "ui_merge");
}

}  // namespace game
