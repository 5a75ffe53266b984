#include "lobby/gear/RoleSyntheticView.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty view with its title.

namespace game {

void RoleSyntheticView::RegisterPrefab() {
    LobbyScreens::RegisterEmptyView<RoleSyntheticView>(kPrefabPath, kRootName, "ui_merge");
}

}  // namespace game
