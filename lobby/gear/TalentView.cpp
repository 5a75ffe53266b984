#include "lobby/gear/TalentView.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty view with its title.

namespace game {

void TalentView::RegisterPrefab() {
    LobbyScreens::RegisterEmptyView<TalentView>(kPrefabPath, kRootName, "ui_talent_title");
}

}  // namespace game
